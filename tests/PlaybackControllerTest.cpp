// SPDX-License-Identifier: GPL-3.0-or-later
// The player's rules without any window: what plays next, the desktop's next and previous, what
// happens after the last row, which names open at all, playlist files, where a file was left off,
// the volume of the last run, and how the engine's reports become the state.
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>

#include "control/PlaybackController.h"
#include "control/PlaylistFileReader.h"
#include "control/VolumeControl.h"
#include "platform/NativeFileName.h"
#include "tests/support/FakeEngine.h"
#include "tests/support/FreshUserFolders.h"
#include "tests/support/Patience.h"
#include "tests/support/RecordingPowerActions.h"
#include "tests/support/ShellLinkWriter.h"

namespace {

// Nothing exists at these paths. The tests append them straight to the playlist, past the checks
// that opening a file goes through, and read the row back from the name, so row 1 shows up in a
// notice as film1.mp4.
QString RowPath(int row) { return QString("/media/film%1.mp4").arg(row); }

// Names as bytes: "\xe4" is a Latin-1 "ä", no UTF-8.
const QList<QByteArray> kDropFolderFiles = {"b.mp4",
                                            "a.mp3",
                                            "c.mkv",
                                            "Staffel/Folge 10.mp4",
                                            "Staffel/Folge 2.mp4",
                                            "Staffel/Folge 1.mp4",
                                            "Staffel/Folge 4 \xe4.mp4",
                                            "Staffel/laut.MP3",
                                            "Staffel/notizen.txt",
                                            "Staffel/Extras/Folge 3.mp4"};

// A scratch folder that goes with all it holds, the names Qt cannot spell too.
struct ScratchTree {
  QTemporaryDir folder;
  // A destructor's body runs before its members are destroyed, so this empties the tree while the
  // folder's path is still known. QTemporaryDir then has nothing left to remove.
  ~ScratchTree() { std::filesystem::remove_all(NativeFileName::ToBytes(folder.path()).toStdString()); }
};

// Empty files will do: only their names and kinds count here.
void CreateFiles(const QString& root, const QList<QByteArray>& names) {
  // From here on the names stay bytes in std::filesystem. A QString would be encoded anew on its
  // way to the disk, and the lone \xe4 would not come out as the same byte.
  const std::filesystem::path rootBytes = NativeFileName::ToBytes(root).toStdString();
  // Git-like tools aside, no name in the list can stand for a folder without files, so the one for
  // the empty-folder case is made here.
  std::filesystem::create_directory(rootBytes / "leer");
  for (const QByteArray& name : names) {
    const std::filesystem::path path = rootBytes / name.toStdString();
    // For a name without a folder, such as b.mp4, the parent is the root itself. It exists
    // already, which create_directories accepts without an error.
    std::filesystem::create_directories(path.parent_path());
    // The unnamed stream creates the file and closes it again at the end of the statement.
    std::ofstream{path};
  }
}

// The fake engine reports this length in PlayAt. The resume cases are measured against it: 45000
// lies well inside the film, 20000 is near its start and 100000 leaves 20 seconds to its end.
constexpr qint64 kFilmLengthMs = 120000;

// Truncating lets a test write the same playlist file several times with new content. The content
// is on disk when this returns, as QFile closes itself on leaving. QVERIFY returns from this
// helper alone: after a failure the case is marked failed, but its caller runs on.
void CreateFile(const QString& path, const QByteArray& content = {}) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(content);
}
using Seek = std::function<void(PlaybackController&)>;

// Warnings logged while it lives.
class WarningCount {
 public:
  // A message handler is a plain function without user data, so the counter and the handler before
  // it have to be static. One instance at a time, therefore: a second would store Record as its
  // own predecessor, and Record would call itself without end.
  WarningCount() {
    count_ = 0;
    previous_ = qInstallMessageHandler(&WarningCount::Record);
  }
  ~WarningCount() { qInstallMessageHandler(previous_); }
  int Count() const { return count_; }

 private:
  // Qt calls the handler on whichever thread logs, hence the atomic counter. The message is passed
  // on whatever its type, so it still reaches the test's own log.
  static void Record(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg) ++count_;
    previous_(type, context, message);
  }
  static inline QtMessageHandler previous_ = nullptr;
  static inline std::atomic<int> count_ = 0;
};

}  // namespace

// Lets a std::function travel through a column of test data. The macro has to stand outside any
// namespace and after the type it names.
Q_DECLARE_METATYPE(Seek)

class PlaybackControllerTest : public QObject {
  Q_OBJECT

 private slots:
  // Every case starts as a first run: no volume and no position kept.
  void init() {
    // The folders come before NewRun, because a controller reads the kept volume when it is built.
    // Built earlier, it would not find the fresh ones.
    folder_ = std::make_unique<FreshUserFolders>();
    QVERIFY(folder_->IsValid());
    // The test and the FakeEngine share this data. It outlives a controller, so calls can still be
    // read and readings still be set after a run has ended.
    engine_ = std::make_shared<FakeEngine::Data>();
    powerCalls_.clear();
    NewRun();
  }
  // Ending the run may write the volume, so the controller goes while folder_ still stands.
  void cleanup() { controller_.reset(); }

  void endOfFileStartsTheNextRow() {
    // The row is marked but not started. The end of a file moves on from the marked row, so this
    // is enough to stand for row 0 playing.
    Fill(3, 0);
    QSignalSpy selected(controller_.get(), &PlaybackController::RowSelected);
    QSignalSpy starting(controller_.get(), &PlaybackController::FileStarting);
    EndOfFile(true);
    QCOMPARE(controller_->Playlist().FirstMarked(), 1);
    // The whole list of calls is compared: moving on after an end is a single Play, without the
    // Stop and the SetVolume that go with opening a file in opensFilesOnly.
    QCOMPARE(engine_->calls, QStringList{"Play(" + RowPath(1) + ")"});
    QCOMPARE(controller_->State().Path(), RowPath(1));
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.first().first().toInt(), 1);
    QCOMPARE(starting.count(), 1);
    // The flag tells a file the list moved on to (false) from one that was opened (true, see
    // opensFilesOnly).
    QCOMPARE(starting.first().first().toBool(), false);
  }

  void desktopNextAndPrevious_data() {
    QTest::addColumn<int>("rowCount");
    QTest::addColumn<int>("markedRow");
    QTest::addColumn<bool>("loop");
    QTest::addColumn<int>("nextRow");      // -1: none
    QTest::addColumn<int>("previousRow");  // -1: none
    QTest::newRow("middle") << 3 << 1 << false << 2 << 0;
    QTest::newRow("first") << 3 << 0 << false << 1 << -1;
    QTest::newRow("last, looping") << 3 << 2 << true << 0 << 1;
    QTest::newRow("last, no looping") << 3 << 2 << false << -1 << 1;
    // With no mark, next begins the list at row 0 while previous leads nowhere, even though the
    // list loops.
    QTest::newRow("nothing marked") << 2 << -1 << true << 0 << -1;
    QTest::newRow("empty list") << 0 << -1 << true << -1 << -1;
  }
  void desktopNextAndPrevious() {
    QFETCH(int, rowCount);
    QFETCH(int, markedRow);
    QFETCH(bool, loop);
    QFETCH(int, nextRow);
    QFETCH(int, previousRow);
    controller_->SetLoop(loop);
    Fill(rowCount, markedRow);
    // What the state announces to the desktop has to agree with what Next and Previous then do, so
    // both are held against the same expected rows.
    QCOMPARE(controller_->State().HasNextRow(), nextRow >= 0);
    QCOMPARE(controller_->State().HasPreviousRow(), previousRow >= 0);

    controller_->Next();
    // Without a next row the mark stays where it was: in a list of three that does not loop, Next
    // at row 2 leaves row 2 marked.
    QCOMPARE(controller_->Playlist().FirstMarked(), nextRow >= 0 ? nextRow : markedRow);
    // Next has moved the mark, and Previous is to be tried from the same starting row. In the
    // looping case Next goes from 2 to 0; with the mark back on 2, Previous plays row 1.
    if (markedRow >= 0) controller_->Playlist().MarkOnly(markedRow);
    engine_->calls.clear();
    controller_->Previous();
    QCOMPARE(engine_->calls.contains("Play(" + RowPath(previousRow) + ")"), previousRow >= 0);
  }

  // Looping changes what comes after the last row, and the desktop hears of it.
  void loopingChangesTheNextRow() {
    // A new controller loops, as loopStopsAfterAPassWithoutPlaying relies on, so looping is first
    // switched off to have something to change.
    controller_->SetLoop(false);
    Fill(2, 1);
    // The spy starts after Fill, as appending rows may change the neighbours too. What it counts
    // comes from SetLoop alone: row 1 of 2 had no next row and now has row 0.
    QSignalSpy rows(&controller_->State(), &PlayerState::RowsChanged);
    controller_->SetLoop(true);
    QVERIFY(controller_->State().HasNextRow());
    QCOMPARE(rows.count(), 1);
  }

  void afterTheLastRow_data() {
    QTest::addColumn<PlayerState::AfterPlayback>("action");
    QTest::addColumn<QStringList>("powerCalls");
    QTest::addColumn<int>("quits");
    using After = PlayerState::AfterPlayback;
    QTest::newRow("nothing") << After::Nothing << QStringList() << 0;
    QTest::newRow("quit") << After::Quit << QStringList() << 1;
    // Hibernating and powering off quit the player as well, so the machine does not come back to a
    // player that is still running.
    QTest::newRow("hibernate") << After::Hibernate << QStringList{"Hibernate"} << 1;
    QTest::newRow("power off") << After::PowerOff << QStringList{"PowerOff"} << 1;
  }
  void afterTheLastRow() {
    QFETCH(PlayerState::AfterPlayback, action);
    QFETCH(QStringList, powerCalls);
    QFETCH(int, quits);
    // With looping on, the end of row 1 would lead to row 0 and the chosen action would not come
    // up.
    controller_->SetLoop(false);
    controller_->SetAfterLastRow(action);
    Fill(2, 1);
    QSignalSpy quit(controller_.get(), &PlaybackController::QuitRequested);
    EndOfFile(true);
    QCOMPARE(controller_->State().State(), PlayerState::Playback::Stopped);
    QCOMPARE(controller_->Playlist().FirstMarked(), -1);
    // The file has ended by itself, so coming to rest asks nothing more of the engine, not even a
    // Stop.
    QVERIFY(engine_->calls.isEmpty());
    QCOMPARE(powerCalls_, powerCalls);
    QCOMPARE(quit.count(), quits);
  }

  // A list none of whose files plays comes to rest after one pass instead of looping for ever.
  void loopStopsAfterAPassWithoutPlaying() {
    // Neither file reports a time or a length before its end, so neither counts as played. After
    // row 0 the list tries row 1. After row 1 looping would lead back to row 0, but the whole pass
    // went by without playing and the mark is cleared.
    Fill(2, 0);
    EndOfFile(false);
    QCOMPARE(controller_->Playlist().FirstMarked(), 1);
    EndOfFile(false);
    QCOMPARE(controller_->Playlist().FirstMarked(), -1);
    QCOMPARE(controller_->State().State(), PlayerState::Playback::Stopped);
  }

  // A file that cannot play ends there: what follows is as after an end, and the notice names it.
  void anErrorEndsTheFileAsItsEndWould_data() {
    QTest::addColumn<int>("markedRow");
    QTest::addColumn<bool>("loop");
    QTest::addColumn<PlayerState::AfterPlayback>("action");
    QTest::addColumn<int>("nextRow");  // -1: none
    QTest::addColumn<QStringList>("powerCalls");
    QTest::addColumn<int>("quits");
    using After = PlayerState::AfterPlayback;
    // PowerOff is set here to show that it waits for the last row: row 1 fails, row 2 follows, and
    // the machine stays on.
    QTest::newRow("middle row") << 1 << false << After::PowerOff << 2 << QStringList() << 0;
    // One failed file is not yet a whole pass, so the looping list still goes on from row 2 to row
    // 0.
    QTest::newRow("last row, looping") << 2 << true << After::Nothing << 0 << QStringList() << 0;
    QTest::newRow("last row, nothing") << 2 << false << After::Nothing << -1 << QStringList() << 0;
    QTest::newRow("last row, quit") << 2 << false << After::Quit << -1 << QStringList() << 1;
    QTest::newRow("last row, hibernate")
        << 2 << false << After::Hibernate << -1 << QStringList{"Hibernate"} << 1;
    QTest::newRow("last row, power off")
        << 2 << false << After::PowerOff << -1 << QStringList{"PowerOff"} << 1;
  }
  void anErrorEndsTheFileAsItsEndWould() {
    QFETCH(int, markedRow);
    QFETCH(bool, loop);
    QFETCH(PlayerState::AfterPlayback, action);
    QFETCH(int, nextRow);
    QFETCH(QStringList, powerCalls);
    QFETCH(int, quits);
    controller_->SetLoop(loop);
    controller_->SetAfterLastRow(action);
    Fill(3, -1);
    // An error belongs to a file that was started, so the row is started here rather than just
    // marked by Fill. The calls this makes are then cleared, leaving those that answer the error.
    controller_->StartRow(markedRow);
    engine_->calls.clear();
    QSignalSpy notices(controller_.get(), &PlaybackController::Notice);
    QSignalSpy quit(controller_.get(), &PlaybackController::QuitRequested);

    // The event carries its reason as a number. The checks follow without running the event loop,
    // so the controller has to deal with the error within this call.
    engine_->sink(EngineEvent::Error, qint64(EngineError::Unplayable));

    QCOMPARE(engine_->calls.filter("Play("),
             nextRow >= 0 ? QStringList{"Play(" + RowPath(nextRow) + ")"} : QStringList());
    QCOMPARE(controller_->Playlist().FirstMarked(), nextRow);
    // A file that failed stays in the list; only the mark moves on.
    QCOMPARE(controller_->Playlist().Count(), 3);
    QCOMPARE(notices.count(), 1);
    QCOMPARE(notices.first().first().toString(), QString("Nicht abspielbar: film%1.mp4").arg(markedRow));
    QCOMPARE(powerCalls_, powerCalls);
    QCOMPARE(quit.count(), quits);
  }

  // Only an error ends a file early: the events of a file that plays leave the list where it is.
  void aFileThatPlaysStaysWhereItIs() {
    Fill(3, -1);
    controller_->StartRow(0);
    QSignalSpy notices(controller_.get(), &PlaybackController::Notice);
    engine_->sink(EngineEvent::Playing, 0);
    engine_->sink(EngineEvent::TimeChanged, 900);
    engine_->sink(EngineEvent::Paused, 0);
    // Stopped is not the same as EndReached: it must neither advance the list nor clear the mark.
    engine_->sink(EngineEvent::Stopped, 0);
    // Gives anything the events may have queued the chance to run, so that a late step to the next
    // row would be seen below.
    QCoreApplication::processEvents();
    QCOMPARE(controller_->Playlist().FirstMarked(), 0);
    QCOMPARE(engine_->calls.filter("Play("), QStringList{"Play(" + RowPath(0) + ")"});
    QVERIFY(notices.isEmpty());
  }

  // A looping list of names the engine refuses tries each once, says which, and comes to rest.
  void aPassOfErrorsComesToRest() {
    engine_->refusesPlay = true;
    controller_->SetAfterLastRow(PlayerState::AfterPlayback::PowerOff);
    Fill(3, -1);
    QSignalSpy notices(controller_.get(), &PlaybackController::Notice);
    controller_->StartRow(0);
    // The fake's refusal arrives through the event loop and starts the next row from there, so the
    // pass takes several turns. PowerOff comes after the third refusal: a list at rest runs its
    // action even though looping is on.
    QTRY_COMPARE(powerCalls_, QStringList{"PowerOff"});
    QStringList plays, said;
    for (int row = 0; row < 3; ++row) {
      plays << "Play(" + RowPath(row) + ")";
      said << QString("Nicht gefunden: film%1.mp4").arg(row);
    }
    // One more turn after the rest: had the loop gone on, a fourth Play would now be in the list.
    QCoreApplication::processEvents();
    QCOMPARE(engine_->calls.filter("Play("), plays);
    QStringList shown;
    for (const QList<QVariant>& notice : notices) shown << notice.first().toString();
    QCOMPARE(shown, said);
    QCOMPARE(controller_->Playlist().FirstMarked(), -1);
    QCOMPARE(controller_->State().State(), PlayerState::Playback::Stopped);
  }

  // A refused start that the user has already left behind says nothing and moves nothing.
  void aRefusalReportsOnlyWhileItsFileIsCurrent() {
    engine_->refusesPlay = true;
    // With looping on, the refusal of row 2 would lead back to row 0, whose second refusal would
    // rightly be reported and blur the count.
    controller_->SetLoop(false);
    Fill(3, -1);
    QSignalSpy notices(controller_.get(), &PlaybackController::Notice);
    controller_->StartRow(0);
    // Row 0's refusal is still on its way when row 2 starts. Both Play calls reach the engine, but
    // by the time the first refusal arrives its file is no longer the current one, so only
    // film2.mp4 is named.
    controller_->StartRow(2);
    QTRY_COMPARE(notices.count(), 1);
    QCoreApplication::processEvents();
    QCOMPARE(notices.count(), 1);
    QCOMPARE(notices.first().first().toString(), QString("Nicht gefunden: film2.mp4"));
    QCOMPARE(engine_->calls.filter("Play("),
             QStringList({"Play(" + RowPath(0) + ")", "Play(" + RowPath(2) + ")"}));
  }

  // A clip of a fraction of a second may end before its clock moves: it has still played.
  void aClipEndingBeforeItsClockMovesKeepsLooping() {
    Fill(1, 0);
    for (int pass = 0; pass < 3; ++pass) {
      // A known length is enough to count as played, even without a time. In
      // loopStopsAfterAPassWithoutPlaying this event is missing, and there the list comes to rest.
      engine_->sink(EngineEvent::LengthChanged, 200);
      EndOfFile(false);
    }
    // Three passes, three starts of the same row. Were the clip taken for one that did not play,
    // the list of one row would stop after the first pass.
    QCOMPARE(engine_->calls, QStringList(3, "Play(" + RowPath(0) + ")"));
  }

  // A drop on the main window plays the first file and lists them all in the order dropped; a drop
  // on the playlist only lists them. A folder stands for the media files directly in it.
  void droppingSeveralFiles_data() {
    QTest::addColumn<bool>("plays");
    QTest::addColumn<QStringList>("dropped");
    QTest::addColumn<QList<QByteArray>>("listed");
    // Numbers are compared as numbers, so 10 comes after 4. laut.MP3 shows that the case of the
    // ending does not matter. notizen.txt is no media file and Extras/Folge 3.mp4 lies one folder
    // deeper, so both are missing here.
    const QList<QByteArray> staffel = {"Staffel/Folge 1.mp4", "Staffel/Folge 2.mp4",
                                       "Staffel/Folge 4 \xe4.mp4", "Staffel/Folge 10.mp4",
                                       "Staffel/laut.MP3"};
    QTest::newRow("files") << true << QStringList{"b.mp4", "a.mp3", "c.mkv"}
                           << QList<QByteArray>{"b.mp4", "a.mp3", "c.mkv"};
    QTest::newRow("folder in natural order") << true << QStringList{"Staffel"} << staffel;
    // The folder's files take the place of the folder in the drop, between c.mkv and a.mp3.
    QTest::newRow("file, folder, file") << true << QStringList{"c.mkv", "Staffel", "a.mp3"}
                                        << QList<QByteArray>{"c.mkv"} + staffel + QList<QByteArray>{"a.mp3"};
    QTest::newRow("empty folder") << true << QStringList{"leer"} << QList<QByteArray>{};
    QTest::newRow("on the playlist") << false << QStringList{"a.mp3", "Staffel"}
                                     << QList<QByteArray>{"a.mp3"} + staffel;
  }
  void droppingSeveralFiles() {
    QFETCH(bool, plays);
    QFETCH(QStringList, dropped);
    QFETCH(QList<QByteArray>, listed);
    const ScratchTree scratch;
    QVERIFY(scratch.folder.isValid());
    const QString root = scratch.folder.path();
    CreateFiles(root, kDropFolderFiles);
    // Expected paths take the same way from bytes to QString as NativeFileName offers the rest of
    // the program, so the name with the byte \xe4 can be compared too.
    const auto pathOf = [&root](const QByteArray& name) {
      return root + '/' + NativeFileName::FromBytes(name);
    };
    QStringList droppedPaths;
    for (const QString& name : dropped) droppedPaths.append(pathOf(name.toUtf8()));

    if (plays) {
      controller_->OpenFiles(droppedPaths);
    } else {
      controller_->AppendFiles(droppedPaths);
    }
    // Folders are not listed by the time the call returns. Opening() stays true until all that was
    // dropped has been worked through.
    QTRY_VERIFY_WITH_TIMEOUT(!controller_->Opening(), kPatienceMs);

    QStringList rows;
    for (int row = 0; row < controller_->Playlist().Count(); ++row)
      rows.append(controller_->Playlist().Path(row));
    QStringList expected;
    for (const QByteArray& name : listed) expected.append(pathOf(name));
    QCOMPARE(rows, expected);
    // An empty folder lists nothing and so plays nothing. The check also keeps expected.first()
    // below from being called on an empty list.
    const bool playsFirst = plays && !listed.isEmpty();
    QCOMPARE(controller_->Playlist().FirstMarked(), playsFirst ? 0 : -1);
    QCOMPARE(engine_->calls.filter("Play("),
             playsFirst ? QStringList{"Play(" + expected.first() + ")"} : QStringList());
  }

  // What cannot be opened at all is named in a notice.
  void opensFilesOnly() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString film = folder.filePath("film.mp4");
    QFile file(film);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    const QString shortcut = folder.filePath("Konsole.lnk");
    // The shortcut points to a program. The notice expected below names powershell.exe and not
    // Konsole.lnk, so the shortcut is followed before its target is refused.
    ShellLinkWriter::Write(shortcut, R"(C:\Windows\System32\powershell.exe)", {});
    QSignalSpy starting(controller_.get(), &PlaybackController::FileStarting);
    QSignalSpy notices(controller_.get(), &PlaybackController::Notice);

    // A folder, a missing file, a web address and a shortcut to a program: four ways of not being
    // a media file on disk. OpenFile refuses a folder, whereas OpenFiles takes the files out of
    // one.
    const QStringList notFiles = {folder.path(), folder.filePath("missing.mp4"),
                                  QString("http://127.0.0.1/x.mp4"), shortcut};
    for (const QString& notAFile : notFiles) controller_->OpenFile(notAFile);
    QCOMPARE(controller_->Playlist().Count(), 0);
    QVERIFY(engine_->calls.isEmpty());
    QVERIFY(starting.isEmpty());
    QStringList shown;
    for (const QList<QVariant>& notice : notices) shown << notice.first().toString();
    const QStringList said = {"Nicht gefunden: " + QFileInfo(folder.path()).fileName(),
                              "Nicht gefunden: missing.mp4", "Nicht gefunden: http://127.0.0.1/x.mp4",
                              "Nicht gefunden: powershell.exe"};
    QCOMPARE(shown, said);

    controller_->SetVolume(30);
    controller_->OpenFile(film);
    // No waiting here: with nothing being read at the moment, a plain file is opened within the
    // call.
    QCOMPARE(controller_->Playlist().Count(), 1);
    QVERIFY(controller_->Playlist().IsNowPlaying(0));
    // The first SetVolume comes from the slider. Opening then stops what was there, plays the file
    // and sets the volume again; the order counts, as the volume follows the Play.
    QCOMPARE(engine_->calls, QStringList({"SetVolume(30)", "Stop", "Play(" + film + ")", "SetVolume(30)"}));
    QCOMPARE(starting.count(), 1);
    QCOMPARE(starting.first().first().toBool(), true);
  }

  // A list opened plays its first file and adds the others after it; appended, it only adds them.
  void playlistFilesAddTheirEntries() {
    for (const char* name : {"a.mp4", "b.mp4", "c.mp4"}) CreateFile(folder_->FilePath(name));
    const QString list = folder_->FilePath("list.m3u");
    // Entries without a folder are looked up beside the list. The web address and the missing file
    // make the 2 skipped entries; the #EXTM3U line is a comment and is not counted.
    CreateFile(list, "#EXTM3U\na.mp4\nhttp://127.0.0.1/x.mp4\nmissing.mp4\nb.mp4\n");
    QSignalSpy notices(controller_.get(), &PlaybackController::Notice);
    // With c.mp4 already in row 0, the list's first file lands in row 1. That shows that opening a
    // list adds to the rows and does not replace them.
    controller_->OpenFile(folder_->FilePath("c.mp4"));
    engine_->calls.clear();

    controller_->OpenFile(list);
    QTRY_VERIFY_WITH_TIMEOUT(!controller_->Opening(), kPatienceMs);
    const QStringList rows{"c.mp4", "a.mp4", "b.mp4"};
    QCOMPARE(RowNames(), rows);
    QVERIFY(controller_->Playlist().IsNowPlaying(1));
    QVERIFY(engine_->calls.contains("Play(" + folder_->FilePath("a.mp4") + ")"));
    QCOMPARE(notices.count(), 1);
    QCOMPARE(notices.first().first().toString(), "2 Einträge übersprungen");

    engine_->calls.clear();
    CreateFile(list, "c.mp4\n/nowhere/y.mp4\n");
    controller_->AppendFiles({list, folder_->FilePath("a.mp4")});
    QTRY_VERIFY_WITH_TIMEOUT(!controller_->Opening(), kPatienceMs);
    // A file already listed gets a further row: c.mp4 and a.mp4 now stand there twice. The mark
    // stays on row 1, as appending plays nothing.
    QCOMPARE(RowNames(), rows + QStringList({"c.mp4", "a.mp4"}));
    QVERIFY(controller_->Playlist().IsNowPlaying(1));
    QVERIFY(engine_->calls.filter("Play").isEmpty());
    QCOMPARE(notices.last().first().toString(), "1 Eintrag übersprungen");

    // A list that names nothing playable changes nothing but says so.
    CreateFile(list, "https://127.0.0.1/stream\n");
    controller_->OpenFile(list);
    QTRY_VERIFY_WITH_TIMEOUT(!controller_->Opening(), kPatienceMs);
    // Still the three rows of the first list plus the two appended, so 5.
    QCOMPARE(controller_->Playlist().Count(), rows.size() + 2);
    QVERIFY(engine_->calls.filter("Play").isEmpty());
    // One notice for each of the three lists read, however many entries each skipped.
    QCOMPARE(notices.count(), 3);
  }

  // A list is read on a worker: the call returns at once, and what is opened after it comes after
  // its files, however long the reading takes.
  void listsAreReadAsideInTheOrderOpened() {
    CreateFile(folder_->FilePath("a.mp4"));
    CreateFile(folder_->FilePath("film.mp4"));
    const QString list = folder_->FilePath("big.m3u");
    // Fifty thousand missing files before the one that exists keep the worker busy long enough for
    // the checks right after the call to see the list still being read.
    CreateFile(list, QByteArray("#EXTINF:1,missing\nmissing.mp4\n").repeated(50000) + "a.mp4\n");

    controller_->OpenFile(list);
    QVERIFY(controller_->Opening());
    controller_->OpenFile(folder_->FilePath("film.mp4"));
    // film.mp4 alone would open at once, but it has to wait behind the list. Otherwise it would
    // take row 0 and play before a.mp4.
    QCOMPARE(controller_->Playlist().Count(), 0);
    QVERIFY(engine_->calls.filter("Play").isEmpty());

    QTRY_VERIFY_WITH_TIMEOUT(!controller_->Opening(), kPatienceMs);
    QCOMPARE(RowNames(), QStringList({"a.mp4", "film.mp4"}));
    // Each of the two was opened to be played, so both were started in turn, and the mark rests on
    // the one opened last.
    QCOMPARE(controller_->Playlist().FirstMarked(), 1);
    QCOMPARE(engine_->calls.filter("Play"), QStringList({"Play(" + folder_->FilePath("a.mp4") + ")",
                                                         "Play(" + folder_->FilePath("film.mp4") + ")"}));
  }

  // Past its limit a list is cut, and the user is told where.
  void aListTooLongIsCut() {
    CreateFile(folder_->FilePath("a.mp4"));
    const QString list = folder_->FilePath("long.m3u8");
    // One entry more than the limit, then a missing file. Reading ends at the limit, so the
    // missing file is not counted as skipped and the notice about the cut is the only one.
    // Repeated names count as separate entries.
    CreateFile(list,
               QByteArray("a.mp4\n").repeated(PlaylistFileReader::Limits{}.files + 1) + "missing.mp4\n");
    QSignalSpy notices(controller_.get(), &PlaybackController::Notice);

    controller_->AppendFiles({list});
    QTRY_VERIFY_WITH_TIMEOUT(!controller_->Opening(), kPatienceMs);
    QCOMPARE(controller_->Playlist().Count(), PlaylistFileReader::Limits{}.files);
    QCOMPARE(notices.count(), 1);
    QCOMPARE(notices.first().first().toString(),
             QString("Liste gekürzt: die ersten %1 Einträge").arg(PlaylistFileReader::Limits{}.files));
  }

  // A list under a media file's name would have the engine fetch its streams: it is not played.
  void aListNamedAsMediaIsRefused() {
    const QString hls = folder_->FilePath("x.mp4");
    // The content gives it away, not the name: #EXTM3U at the start, here behind a UTF-8 byte
    // order mark that has to be skipped to find it.
    CreateFile(hls, "\xEF\xBB\xBF#EXTM3U\n#EXT-X-TARGETDURATION:10\n#EXTINF:10,\nhttp://127.0.0.1:9/1.ts\n");
    QSignalSpy notices(controller_.get(), &PlaybackController::Notice);

    controller_->OpenFile(hls);
    QVERIFY(engine_->calls.filter("Play").isEmpty());
    QCOMPARE(notices.count(), 1);
    QCOMPARE(notices.first().first().toString(),
             QString("Nicht abgespielt: eine Wiedergabeliste, keine Mediendatei"));
  }

  // The speed goes in steps from whatever it is (the desktop may have set one between them).
  void speedSteps_data() {
    QTest::addColumn<double>("from");
    QTest::addColumn<QString>("action");
    QTest::addColumn<double>("to");
    QTest::newRow("faster") << 1.0 << "Faster" << 1.25;
    // The steps are not even at the top: from 1.5 the next one is 2.0, not 1.75.
    QTest::newRow("fastest") << 1.5 << "Faster" << 2.0;
    QTest::newRow("past the fastest") << 2.0 << "Faster" << 2.0;
    QTest::newRow("slower") << 1.0 << "Slower" << 0.75;
    QTest::newRow("slowest") << 0.75 << "Slower" << 0.5;
    QTest::newRow("past the slowest") << 0.5 << "Slower" << 0.5;
    // From a speed between two steps the next one in the direction asked is taken: 1.1 goes up to
    // 1.25 and down to 1.0, not to 1.35 or 0.85.
    QTest::newRow("faster from between") << 1.1 << "Faster" << 1.25;
    QTest::newRow("slower from between") << 1.1 << "Slower" << 1.0;
    QTest::newRow("normal") << 0.5 << "NormalSpeed" << 1.0;
    // An action that starts with a digit is a speed handed to SetRate, which holds it between 0.5
    // and 2.0: 3 becomes 2.0 and 0.1 becomes 0.5.
    QTest::newRow("set too fast") << 1.0 << "3" << 2.0;
    QTest::newRow("set too slow") << 1.0 << "0.1" << 0.5;
  }
  void speedSteps() {
    QFETCH(double, from);
    QFETCH(QString, action);
    QFETCH(double, to);
    // Set before the spy exists, so this change is not counted.
    controller_->SetRate(from);
    QSignalSpy changed(&controller_->State(), &PlayerState::RateChanged);
    if (action == "Faster") controller_->Faster();
    if (action == "Slower") controller_->Slower();
    if (action == "NormalSpeed") controller_->NormalSpeed();
    if (action.front().isDigit()) controller_->SetRate(action.toDouble());
    QCOMPARE(controller_->State().Rate(), to);
    // The engine takes a float. The speeds expected here are all exact in binary, so comparing
    // them without a tolerance works.
    QCOMPARE(engine_->rate, float(to));
    // At the end of the range nothing changes, so nothing is signalled: 2.0 made faster stays 2.0
    // with no RateChanged.
    QCOMPARE(changed.count(), from == to ? 0 : 1);
  }

  // How a file playing at 00:00:45 of 2 minutes is closed, and whether it goes on there next time.
  void resumesWhereTheFileWasLeftOff_data() {
    QTest::addColumn<QString>("closedBy");
    QTest::addColumn<qint64>("closedAtMs");
    QTest::addColumn<bool>("resumed");
    QTest::newRow("another file") << "other file" << qint64(45000) << true;
    QTest::newRow("another row") << "other row" << qint64(45000) << true;
    QTest::newRow("stop") << "stop" << qint64(45000) << true;
    QTest::newRow("quit") << "quit" << qint64(45000) << true;
    QTest::newRow("paused, then another file") << "paused" << qint64(45000) << true;
    // Reaching the end discards the 45000 kept earlier, so the next opening starts from the
    // beginning.
    QTest::newRow("left off, then played to its end") << "end" << qint64(45000) << false;
    QTest::newRow("another file near the start") << "other file" << qint64(20000) << false;
    QTest::newRow("stop near the end") << "stop" << qint64(100000) << false;
  }
  void resumesWhereTheFileWasLeftOff() {
    QFETCH(QString, closedBy);
    QFETCH(qint64, closedAtMs);
    QFETCH(bool, resumed);
    const QString film = folder_->FilePath("film.mp4");
    const QString other = folder_->FilePath("other.mp4");
    CreateFile(film, "film");
    CreateFile(other, "other");
    // Puts the other file in row 0, the row that the case of another row starts.
    controller_->AppendFiles({other});
    controller_->OpenFile(film);
    // Sets only what the engine answers when asked. Leaving the film, the controller has to read
    // time and length from there.
    PlayAt(closedAtMs);
    if (closedBy == "other file") controller_->OpenFile(other);
    if (closedBy == "other row") controller_->StartRow(0);
    if (closedBy == "stop") controller_->StopPlayback();
    // A new controller stands for the next start of the program. The position has to come from
    // disk, as nothing else passes from one to the other but the fake engine's data.
    if (closedBy == "quit") NewRun();
    if (closedBy == "paused") {
      engine_->state = EngineState::Paused;
      controller_->OpenFile(other);
    }
    if (closedBy == "end") {
      // Leaving for the other file keeps the 45000 first; only then is the film opened again and
      // played to its end.
      controller_->OpenFile(other);
      controller_->OpenFile(film);
      EndOfFile(true);
    }
    // Whatever closed the film, the engine holds no file of it any more.
    engine_->state = EngineState::Stopped;
    engine_->time = 0;

    QSignalSpy notices(controller_.get(), &PlaybackController::Notice);
    QSignalSpy seeks(&controller_->State(), &PlayerState::Seeked);
    controller_->OpenFile(film);
    engine_->calls.clear();
    PlayAt(0);
    // The film goes on at its old place once the engine reports that it plays, not already when it
    // is opened.
    engine_->sink(EngineEvent::Playing, 0);
    QCoreApplication::processEvents();
    if (!resumed) {
      QVERIFY(engine_->calls.filter("SetTime").isEmpty());
      QVERIFY(notices.isEmpty());
      return;
    }
    // The store answers from a worker.
    QTRY_COMPARE(engine_->calls.filter("SetTime"), QStringList{QString("SetTime(%1)").arg(closedAtMs)});
    // A resume counts as a jump for those who follow the clock, so it raises Seeked like any other
    // seek.
    QCOMPARE(seeks.count(), 1);
    QCOMPARE(notices.count(), 1);
    QCOMPARE(notices.first().first().toString(), "Fortgesetzt bei 00:00:45 · Pos1: von vorn");
    // Only once: a pause and a resume raise the playing event again.
    engine_->sink(EngineEvent::Playing, 0);
    QCoreApplication::processEvents();
    QCOMPARE(notices.count(), 1);

    engine_->calls.clear();
    controller_->RestartFromBeginning();
    QCOMPARE(engine_->calls.filter("SetTime"), QStringList{"SetTime(0)"});
  }

  // Only the volume outlives the run; it is written once it rests, and at the end of the run at the latest.
  void theVolumeIsKeptForTheNextRun() {
    const QString settings = folder_->FilePath("config/kinorama/kinorama.conf");
    QCOMPARE(controller_->State().Volume(), VolumeControl::kInitialVolume);
    controller_->SetVolume(40);
    QTRY_COMPARE_WITH_TIMEOUT(FileContent(settings), QByteArray("volume=40\n"), kPatienceMs);
    // Two changes in quick succession, and the run ends before the volume has come to rest. The 30
    // still has to be on disk when the next controller reads it.
    controller_->SetVolume(35);
    controller_->SetVolume(30);
    controller_->SetAfterLastRow(PlayerState::AfterPlayback::PowerOff);
    NewRun();
    QCOMPARE(FileContent(settings), QByteArray("volume=30\n"));
    QCOMPARE(controller_->State().Volume(), 30);
    // What to do after the last row holds for one run: a PowerOff chosen yesterday must not switch
    // the machine off today.
    QCOMPARE(controller_->State().AfterLastRow(), PlayerState::AfterPlayback::Nothing);
    const QString film = folder_->FilePath("film.mp4");
    CreateFile(film);
    engine_->calls.clear();
    controller_->OpenFile(film);
    // The kept volume also has to reach the engine with the first file, not just the state.
    QVERIFY(engine_->calls.contains("SetVolume(30)"));
  }

  // Muting shows 0 and keeps the volume to come back to, also for the next run. The slider setting
  // the muted 0 once more ends nothing; any other volume ends the muting.
  void mutingKeepsTheVolumeToComeBackTo() {
    const QString settings = folder_->FilePath("config/kinorama/kinorama.conf");
    {
      QSignalSpy notices(controller_.get(), &PlaybackController::Notice);
      controller_->SetVolume(40);
      controller_->ToggleMute();
      QCOMPARE(controller_->State().Volume(), 0);
      QCOMPARE(engine_->calls.last(), QString("SetVolume(0)"));
      // Still muted after this: had the 0 been taken as a new volume, the next toggle could not
      // bring back 40.
      controller_->SetVolume(0);
      controller_->ToggleMute();
      QCOMPARE(controller_->State().Volume(), 40);
      QCOMPARE(engine_->calls.last(), QString("SetVolume(40)"));
      controller_->ToggleMute();
      // One notice for each of the three toggles; setting the volume gives none.
      QCOMPARE(notices.count(), 3);
      QCOMPARE(notices.last().first().toString(), QString("Ton aus"));
    }
    // The run ends muted. What is written is the 40 behind the muting, not the 0 on show, and the
    // next run starts unmuted.
    NewRun();
    QCOMPARE(FileContent(settings), QByteArray("volume=40\n"));
    QCOMPARE(controller_->State().Volume(), 40);
    controller_->ToggleMute();
    // Ends the muting and replaces the 40. So the next toggle mutes again, giving 0, and the one
    // after that comes back to 30.
    controller_->SetVolume(30);
    controller_->ToggleMute();
    QCOMPARE(controller_->State().Volume(), 0);
    controller_->ToggleMute();
    QCOMPARE(controller_->State().Volume(), 30);
  }

  void aDamagedVolumeIsNotTaken_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("volume");
    QTest::newRow("kept") << QByteArray("# set by hand\nvolume=55\n") << 55;
    // A volume out of range is discarded, not brought to the nearest limit as a speed is.
    QTest::newRow("too loud") << QByteArray("volume=300\n") << VolumeControl::kInitialVolume;
    QTest::newRow("negative") << QByteArray("volume=-1\n") << VolumeControl::kInitialVolume;
    QTest::newRow("no number") << QByteArray("volume=laut\n") << VolumeControl::kInitialVolume;
    // The length is given because the zero byte would otherwise end the text: 8 bytes are \xff,
    // the zero and the six letters.
    QTest::newRow("bytes") << QByteArray("\xff\0volume", 8) << VolumeControl::kInitialVolume;
  }
  void aDamagedVolumeIsNotTaken() {
    QFETCH(QByteArray, content);
    QFETCH(int, volume);
    const QString settings = folder_->FilePath("config/kinorama/kinorama.conf");
    QVERIFY(QDir().mkpath(QFileInfo(settings).path()));
    CreateFile(settings, content);
    // The controller made in init had already looked for a volume before this file existed, so it
    // takes a new run to read it.
    NewRun();
    QCOMPARE(controller_->State().Volume(), volume);
  }

  // Something in the way of a kept file is left alone; the log tells every failed write, the user
  // the first of each file in a run, with its reason.
  void aFailedWriteIsToldOnce_data() {
    QTest::addColumn<QString>("keptFile");
    QTest::addColumn<QString>("notice");
    QTest::newRow("where files were left off") << "state/kinorama/resume-positions"
                                               << "Wiedergabepositionen nicht gespeichert: ";
    QTest::newRow("volume") << "config/kinorama/kinorama.conf"
                            << "Lautstärke nicht gespeichert: ";
  }
  void aFailedWriteIsToldOnce() {
    QFETCH(QString, keptFile);
    QFETCH(QString, notice);
    const QString blocked = folder_->FilePath(keptFile);
    // A folder under the kept file's own name makes the write fail with EISDIR.
    QVERIFY(QDir().mkpath(blocked));
    const QString film = folder_->FilePath("film.mp4");
    CreateFile(film);
    controller_->OpenFile(film);
    // Halfway through the film, at 60000, so that stopping has a position worth keeping.
    PlayAt(kFilmLengthMs / 2);
    QSignalSpy notices(controller_.get(), &PlaybackController::Notice);
    const WarningCount warnings;
    // Waiting for the warning in each round keeps the two writes apart. Two volumes set at once
    // would come to rest as one, and there would be just one write to fail.
    for (int attempt = 1; attempt <= 2; ++attempt) {
      if (keptFile.endsWith("kinorama.conf")) {
        // 41, then 42: a new value each time, so that there is something to write.
        controller_->SetVolume(40 + attempt);
      } else {
        controller_->StopPlayback();
      }
      QTRY_COMPARE_WITH_TIMEOUT(warnings.Count(), attempt, kPatienceMs);
    }
    QCOMPARE(notices.count(), 1);
    // The system's own text for the error is looked up here, so the check holds in any language.
    QCOMPARE(notices.first().first().toString(), notice + qt_error_string(EISDIR));
    QVERIFY(QFileInfo(blocked).isDir());
  }

  // The engine's reads answer 0 throughout: the state has its clock from the events alone.
  void clockFollowsEngineEvents() {
    // The first and the last row are the same file, to see which rows a reported length reaches.
    for (const QString& path : {RowPath(0), RowPath(1), RowPath(0)}) controller_->Playlist().Append(path);
    controller_->StartRow(0);
    const PlayerState& state = controller_->State();
    QSignalSpy times(&state, &PlayerState::TimeChanged);
    engine_->sink(EngineEvent::LengthChanged, 60000);
    // A length alone is not progress: the bar waits for a time as well.
    QVERIFY(!state.ProgressShown());
    engine_->sink(EngineEvent::TimeChanged, 12000);
    engine_->sink(EngineEvent::PositionChanged, PositionEventValue(0.2f));
    // The same time once more must not raise a second TimeChanged.
    engine_->sink(EngineEvent::TimeChanged, 12000);
    QCOMPARE(state.LengthMs(), qint64(60000));
    QCOMPARE(state.TimeMs(), qint64(12000));
    QCOMPARE(state.Position(), 0.2f);
    QCOMPARE(times.count(), 1);
    QVERIFY(state.ProgressShown());
    const PlaylistModel& rows = controller_->Playlist();
    // The length goes by file, not by row: rows 0 and 2 share a path and both show it, while row 1
    // is still unknown.
    QCOMPARE(QStringList({rows.Length(0), rows.Length(1), rows.Length(2)}),
             QStringList({"00:01:00", PlaylistModel::kUnknownLength, "00:01:00"}));
    // libVLC reads out a time past the end once it was given one.
    engine_->sink(EngineEvent::TimeChanged, 61000);
    QCOMPARE(state.TimeMs(), qint64(60000));
  }

  void seekShowsItsTargetAtOnce_data() {
    QTest::addColumn<Seek>("seek");
    QTest::addColumn<QString>("engineCall");
    QTest::addColumn<qint64>("targetMs");
    QTest::addColumn<float>("position");
    QTest::newRow("to a time, as the desktop asks")
        << Seek([](PlaybackController& controller) { controller.SeekTo(30000); }) << "SetTime(30000)"
        << qint64(30000) << 0.5f;
    // From the 10000 set up in the test: 10000 + 3000 = 13000.
    QTest::newRow("by a step") << Seek([](PlaybackController& controller) { controller.SeekBy(3000); })
                               << "SetTime(13000)" << qint64(13000) << float(13000.0 / 60000);
    // 10000 - 15000 would be -5000; the target stops at 0.
    QTest::newRow("by a step before the start")
        << Seek([](PlaybackController& controller) { controller.SeekBy(-15000); }) << "SetTime(0)"
        << qint64(0) << 0.0f;
    // The engine is given the percentage itself, while the state shows the time worked out from
    // the length: 25 % of 60000 is 15000.
    QTest::newRow("to a place on the bar")
        << Seek([](PlaybackController& controller) { controller.SeekToPercent(25); })
        << "SetPositionPercent(25)" << qint64(15000) << 0.25f;
  }
  void seekShowsItsTargetAtOnce() {
    QFETCH(Seek, seek);
    QFETCH(QString, engineCall);
    QFETCH(qint64, targetMs);
    QFETCH(float, position);
    // Readings and events are brought to the same values, so the clock on show and the engine
    // agree before the seek.
    engine_->length = 60000;
    engine_->time = 10000;
    engine_->sink(EngineEvent::LengthChanged, 60000);
    engine_->sink(EngineEvent::TimeChanged, 10000);
    QSignalSpy seeked(&controller_->State(), &PlayerState::Seeked);
    seek(*controller_);
    QCOMPARE(engine_->calls, QStringList{engineCall});
    // The engine has sent no event since the seek. The state has to show the target by itself, or
    // the bar would jump back until the next report.
    QCOMPARE(controller_->State().TimeMs(), targetMs);
    QCOMPARE(controller_->State().Position(), position);
    QCOMPARE(seeked.count(), 1);
    QCOMPARE(seeked.first().first().toLongLong(), targetMs);
  }

  // Chapters at 0, 10 and 20 s of a 30 s file; the time is the one on show.
  void chapterJumps_data() {
    QTest::addColumn<bool>("forward");
    QTest::addColumn<qint64>("timeMs");
    QTest::addColumn<bool>("hasChapters");
    QTest::addColumn<QStringList>("engineCalls");
    QTest::newRow("next from the first") << true << qint64(5000) << true << QStringList{"SetTime(10000)"};
    QTest::newRow("next from a chapter's start")
        << true << qint64(10000) << true << QStringList{"SetTime(20000)"};
    // A seek may land just short of its target. At 9990 the chapter at 10000 counts as reached;
    // otherwise next would go there again and never get past it.
    QTest::newRow("next from where a jump to a chapter lands")
        << true << qint64(9990) << true << QStringList{"SetTime(20000)"};
    QTest::newRow("next in the last") << true << qint64(25000) << true << QStringList();
    QTest::newRow("previous 3 s into a chapter")
        << false << qint64(13000) << true << QStringList{"SetTime(10000)"};
    QTest::newRow("previous late in a chapter")
        << false << qint64(19000) << true << QStringList{"SetTime(10000)"};
    // 2999 ms into the chapter at 10000, so it goes to the one before. At 13000, exactly 3000 ms
    // in, it goes back to the start of the same chapter.
    QTest::newRow("previous within 3 s of a chapter")
        << false << qint64(12999) << true << QStringList{"SetTime(0)"};
    QTest::newRow("previous at a chapter's start")
        << false << qint64(20000) << true << QStringList{"SetTime(10000)"};
    QTest::newRow("previous from where a jump to a chapter lands")
        << false << qint64(9990) << true << QStringList{"SetTime(0)"};
    // There is nothing before the first chapter, so previous returns to its start.
    QTest::newRow("previous within 3 s of the first")
        << false << qint64(1000) << true << QStringList{"SetTime(0)"};
    QTest::newRow("next without chapters") << true << qint64(5000) << false << QStringList();
    QTest::newRow("previous without chapters") << false << qint64(5000) << false << QStringList();
  }
  void chapterJumps() {
    QFETCH(bool, forward);
    QFETCH(qint64, timeMs);
    QFETCH(bool, hasChapters);
    QFETCH(QStringList, engineCalls);
    if (hasChapters) engine_->chapters = {{0, "Eins"}, {10000, "Zwei"}, {20000, "Drei"}};
    // The fake's time is not set, so a jump worked out from the engine's reading instead of the
    // reported time would start from the wrong place.
    engine_->length = 30000;
    engine_->sink(EngineEvent::LengthChanged, 30000);
    // The chapters are read when this event arrives, so they have to be in the fake before it.
    engine_->sink(EngineEvent::Playing, 0);
    engine_->sink(EngineEvent::TimeChanged, timeMs);
    QSignalSpy seeked(&controller_->State(), &PlayerState::Seeked);
    if (forward) controller_->NextChapter();
    if (!forward) controller_->PreviousChapter();
    QCOMPARE(engine_->calls, engineCalls);
    // Where no jump is possible, no Seeked is raised either.
    QCOMPARE(seeked.count(), engineCalls.size());
  }

  // The chapters are those of the file playing.
  void chaptersFollowTheFile() {
    const QList<MediaChapter> chapters{{0, "Eins"}, {10000, "Zwei"}};
    engine_->chapters = chapters;
    controller_->Playlist().Append(RowPath(0));
    controller_->StartRow(0);
    // The fake could name its chapters already, but they are not taken before the file plays:
    // until then they might belong to the file before.
    QVERIFY(controller_->State().Chapters().isEmpty());
    engine_->sink(EngineEvent::Playing, 0);
    QCOMPARE(controller_->State().Chapters(), chapters);
    controller_->Playlist().Append(RowPath(1));
    controller_->StartRow(1);
    // Starting another row clears them at once, even though the fake still holds the old ones.
    QVERIFY(controller_->State().Chapters().isEmpty());
  }

  // Only the engine knows when its picture's size is known; a closed output shows no picture.
  void pictureSizeFollowsTheEngine() {
    const PlayerState& state = controller_->State();
    engine_->videoSize = QSize(1024, 576);
    engine_->sink(EngineEvent::VideoOutChanged, 1);
    // An open output and a size the engine could already give are not enough; the picture is shown
    // after VideoSizeChanged.
    QVERIFY(!state.VideoShown());
    engine_->sink(EngineEvent::VideoSizeChanged, 0);
    QCOMPARE(state.VideoSize(), QSize(1024, 576));
    QVERIFY(state.VideoShown());
    // The event's value is what counts: 0 means the output is closed, and the size goes although
    // the fake would still answer 1024 x 576.
    engine_->sink(EngineEvent::VideoOutChanged, 0);
    QVERIFY(state.VideoSize().isEmpty());
    QVERIFY(!state.VideoShown());
  }

  // The engine reporting the slider's volume changes nothing; any other volume is put back.
  void volumeHoldsAgainstOtherSetters() {
    controller_->SetVolume(60);
    engine_->calls.clear();
    engine_->sink(EngineEvent::VolumeChanged, 60);
    QVERIFY(engine_->calls.isEmpty());
    engine_->sink(EngineEvent::VolumeChanged, 100);
    QCOMPARE(engine_->calls, QStringList{"SetVolume(60)"});
  }

 private:
  // Expects an empty playlist, so that row numbers and RowPath numbers agree. A markedRow of -1
  // leaves the list unmarked. Marking starts nothing, and clearing the calls lets a test see just
  // what its own steps cause.
  void Fill(int rowCount, int markedRow) {
    for (int row = 0; row < rowCount; ++row) controller_->Playlist().Append(RowPath(row));
    if (markedRow >= 0) controller_->Playlist().MarkOnly(markedRow);
    engine_->calls.clear();
  }

  QStringList RowNames() const {
    QStringList names;
    for (int row = 0; row < controller_->Playlist().Count(); ++row)
      names << QFileInfo(controller_->Playlist().Path(row)).fileName();
    return names;
  }

  // A missing file reads as empty, so a test can keep polling until the first write has happened.
  static QByteArray FileContent(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  void NewRun() {
    // The old controller has to be gone before the new one is built, for on its way out it writes
    // the volume that the new one reads. The assignment below alone would build the new one first.
    controller_.reset();
    controller_ = std::make_unique<PlaybackController>(std::make_unique<FakeEngine>(engine_),
                                                       std::make_unique<RecordingPowerActions>(&powerCalls_));
  }

  // Sets the answers of the fake engine and raises no event; a test that needs the controller told
  // has to send the event itself.
  void PlayAt(qint64 timeMs) {
    engine_->state = EngineState::Playing;
    engine_->length = kFilmLengthMs;
    engine_->time = timeMs;
  }

  // The engine hands its events over on the controller's thread.
  void EndOfFile(bool played) {
    // Any reported time marks the file as played. Without it, and without a length, the end counts
    // towards a pass in which nothing played.
    if (played) engine_->sink(EngineEvent::TimeChanged, 900);
    engine_->sink(EngineEvent::EndReached, 0);
    QCoreApplication::processEvents();
  }

  std::unique_ptr<FreshUserFolders> folder_;
  std::shared_ptr<FakeEngine::Data> engine_;
  QStringList powerCalls_;
  // Declared last and so destroyed first: the power actions hold a pointer to powerCalls_, which
  // has to outlive them.
  std::unique_ptr<PlaybackController> controller_;
};

QTEST_MAIN(PlaybackControllerTest)
#include "PlaybackControllerTest.moc"
