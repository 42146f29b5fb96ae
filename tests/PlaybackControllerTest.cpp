// SPDX-License-Identifier: GPL-3.0-or-later
// The player's rules without any window: what plays next, the desktop's next and previous, what
// happens after the last row, and which names open at all.
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <filesystem>
#include <fstream>

#include "control/PlaybackController.h"
#include "platform/NativeFileName.h"
#include "tests/support/FakeEngine.h"
#include "tests/support/RecordingPowerActions.h"

namespace {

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
  ~ScratchTree() { std::filesystem::remove_all(NativeFileName::ToBytes(folder.path()).toStdString()); }
};

// Empty files will do: only their names and kinds count here.
void CreateFiles(const QString& root, const QList<QByteArray>& names) {
  const std::filesystem::path rootBytes = NativeFileName::ToBytes(root).toStdString();
  std::filesystem::create_directory(rootBytes / "leer");
  for (const QByteArray& name : names) {
    const std::filesystem::path path = rootBytes / name.toStdString();
    std::filesystem::create_directories(path.parent_path());
    std::ofstream{path};
  }
}

}  // namespace

class PlaybackControllerTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    engine_ = std::make_shared<FakeEngine::Data>();
    powerCalls_.clear();
    controller_ = std::make_unique<PlaybackController>(std::make_unique<FakeEngine>(engine_),
                                                       std::make_unique<RecordingPowerActions>(&powerCalls_));
  }
  void cleanup() { controller_.reset(); }

  void endOfFileStartsTheNextRow() {
    Fill(3, 0);
    QSignalSpy selected(controller_.get(), &PlaybackController::RowSelected);
    QSignalSpy starting(controller_.get(), &PlaybackController::FileStarting);
    EndOfFile(true);
    QCOMPARE(controller_->Playlist().FirstMarked(), 1);
    QCOMPARE(engine_->calls, QStringList{"Play(" + RowPath(1) + ")"});
    QCOMPARE(controller_->State().Path(), RowPath(1));
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.first().first().toInt(), 1);
    QCOMPARE(starting.count(), 1);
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
    QCOMPARE(controller_->State().HasNextRow(), nextRow >= 0);
    QCOMPARE(controller_->State().HasPreviousRow(), previousRow >= 0);

    controller_->Next();
    QCOMPARE(controller_->Playlist().FirstMarked(), nextRow >= 0 ? nextRow : markedRow);
    if (markedRow >= 0) controller_->Playlist().MarkOnly(markedRow);
    engine_->calls.clear();
    controller_->Previous();
    QCOMPARE(engine_->calls.contains("Play(" + RowPath(previousRow) + ")"), previousRow >= 0);
  }

  // Looping changes what comes after the last row, and the desktop hears of it.
  void loopingChangesTheNextRow() {
    controller_->SetLoop(false);
    Fill(2, 1);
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
    QTest::newRow("hibernate") << After::Hibernate << QStringList{"Hibernate"} << 1;
    QTest::newRow("power off") << After::PowerOff << QStringList{"PowerOff"} << 1;
  }
  void afterTheLastRow() {
    QFETCH(PlayerState::AfterPlayback, action);
    QFETCH(QStringList, powerCalls);
    QFETCH(int, quits);
    controller_->SetLoop(false);
    controller_->SetAfterLastRow(action);
    Fill(2, 1);
    QSignalSpy quit(controller_.get(), &PlaybackController::QuitRequested);
    EndOfFile(true);
    QCOMPARE(controller_->State().State(), PlayerState::Playback::Stopped);
    QCOMPARE(controller_->Playlist().FirstMarked(), -1);
    QVERIFY(engine_->calls.isEmpty());
    QCOMPARE(powerCalls_, powerCalls);
    QCOMPARE(quit.count(), quits);
  }

  // A list none of whose files plays comes to rest after one pass instead of looping for ever.
  void loopStopsAfterAPassWithoutPlaying() {
    Fill(2, 0);
    EndOfFile(false);
    QCOMPARE(controller_->Playlist().FirstMarked(), 1);
    EndOfFile(false);
    QCOMPARE(controller_->Playlist().FirstMarked(), -1);
    QCOMPARE(controller_->State().State(), PlayerState::Playback::Stopped);
  }

  // A clip of a fraction of a second may end before its clock moves: it has still played.
  void aClipEndingBeforeItsClockMovesKeepsLooping() {
    Fill(1, 0);
    for (int pass = 0; pass < 3; ++pass) {
      engine_->sink(EngineEvent::LengthChanged, 200);
      EndOfFile(false);
    }
    QCOMPARE(engine_->calls, QStringList(3, "Play(" + RowPath(0) + ")"));
  }

  // A drop on the main window plays the first file and lists them all in the order dropped; a drop
  // on the playlist only lists them. A folder stands for the media files directly in it.
  void droppingSeveralFiles_data() {
    QTest::addColumn<bool>("plays");
    QTest::addColumn<QStringList>("dropped");
    QTest::addColumn<QList<QByteArray>>("listed");
    const QList<QByteArray> staffel = {"Staffel/Folge 1.mp4", "Staffel/Folge 2.mp4",
                                       "Staffel/Folge 4 \xe4.mp4", "Staffel/Folge 10.mp4",
                                       "Staffel/laut.MP3"};
    QTest::newRow("files") << true << QStringList{"b.mp4", "a.mp3", "c.mkv"}
                           << QList<QByteArray>{"b.mp4", "a.mp3", "c.mkv"};
    QTest::newRow("folder in natural order") << true << QStringList{"Staffel"} << staffel;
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

    QStringList rows;
    for (int row = 0; row < controller_->Playlist().Count(); ++row)
      rows.append(controller_->Playlist().Path(row));
    QStringList expected;
    for (const QByteArray& name : listed) expected.append(pathOf(name));
    QCOMPARE(rows, expected);
    const bool playsFirst = plays && !listed.isEmpty();
    QCOMPARE(controller_->Playlist().FirstMarked(), playsFirst ? 0 : -1);
    QCOMPARE(engine_->calls.filter("Play("),
             playsFirst ? QStringList{"Play(" + expected.first() + ")"} : QStringList());
  }

  void opensFilesOnly() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString film = folder.filePath("film.mp4");
    QFile file(film);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QSignalSpy starting(controller_.get(), &PlaybackController::FileStarting);

    for (const QString& notAFile :
         {folder.path(), folder.filePath("missing.mp4"), QString("http://127.0.0.1/x.mp4")})
      controller_->OpenFile(notAFile);
    QCOMPARE(controller_->Playlist().Count(), 0);
    QVERIFY(engine_->calls.isEmpty());
    QVERIFY(starting.isEmpty());

    controller_->SetVolume(30);
    controller_->OpenFile(film);
    QCOMPARE(controller_->Playlist().Count(), 1);
    QVERIFY(controller_->Playlist().IsNowPlaying(0));
    QCOMPARE(engine_->calls, QStringList({"SetVolume(30)", "Stop", "Play(" + film + ")", "SetVolume(30)"}));
    QCOMPARE(starting.count(), 1);
    QCOMPARE(starting.first().first().toBool(), true);
  }

 private:
  void Fill(int rowCount, int markedRow) {
    for (int row = 0; row < rowCount; ++row) controller_->Playlist().Append(RowPath(row));
    if (markedRow >= 0) controller_->Playlist().MarkOnly(markedRow);
    engine_->calls.clear();
  }

  // The engine's events arrive queued, as libVLC raises them on its own threads.
  void EndOfFile(bool played) {
    if (played) engine_->sink(EngineEvent::TimeChanged, 900);
    engine_->sink(EngineEvent::EndReached, 0);
    QCoreApplication::processEvents();
  }

  std::shared_ptr<FakeEngine::Data> engine_;
  QStringList powerCalls_;
  std::unique_ptr<PlaybackController> controller_;
};

QTEST_MAIN(PlaybackControllerTest)
#include "PlaybackControllerTest.moc"
