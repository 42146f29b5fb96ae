// SPDX-License-Identifier: GPL-3.0-or-later
// Opening files from the command line and by drops on the main window, with the real engine.
#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "app/MainWindow.h"
#include "playlist/PlaylistWindow.h"
#include "tests/support/EventLoopLatency.h"
#include "tests/support/Patience.h"
#include "tests/support/PostedEvents.h"
#include "tests/support/ScreenFacts.h"
#include "tests/support/ShellLinkWriter.h"
#include "tests/support/TestMedia.h"
#include "tests/support/WindowFixture.h"
#include "widgets/VideoView.h"

namespace {

// QVERIFY leaves only this helper when it fails: the failure is recorded, but the calling test
// goes on. The file is closed on return, before anything opens it.
void WriteFile(const QString& path, const QByteArray& content) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(content);
}

}  // namespace

// Each test makes its own main window and reads the outcome from the window title, the playlist
// rows and the engine's state. Title and rows are mostly compared at once, as plain files are
// listed before the drop returns; playback, folders and lists are waited for with kPatienceMs.
class OpeningTest : public QObject {
  Q_OBJECT

 private slots:
  // All files of the command line are listed in their order; the first plays.
  void commandLineFilePlaysAfterTwoSeconds() {
    const QString clip = TestMedia::Path("clip.mp4");
    QElapsedTimer sinceStart;
    // The clock starts before the window is made, so the time measured can't be shorter than the
    // delay itself.
    sinceStart.start();
    // The window stays hidden at first, so the waiting state can be checked before anything is
    // shown.
    auto form = MakeMainWindow({.arguments = {clip, TestMedia::Path("short1.mp4")}, .show = false});
    // The spy is connected before the window is shown, so an early signal can't be missed.
    QSignalSpy videoOut(&form->Controller(), &PlaybackController::VideoOutChanged);
    // Looked at before the event loop runs, which on a loaded machine may take the two seconds.
    QVERIFY(Find<QTimer>(*form, "commandLineStartDelay")->isActive());
    // Nothing is listed while the delay runs; the rows turning up below mark its end.
    QCOMPARE(FindPlaylistWindow()->Rows().Count(), 0);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));

    QTRY_COMPARE_WITH_TIMEOUT(FindPlaylistWindow()->Rows().Count(), 2, kPatienceMs);
    // Qt's coarse timers may fire up to 5 % early.
    QVERIFY2(sinceStart.elapsed() >= 1900, "the file started before its two seconds were up");
    QCOMPARE(form->windowTitle(), clip);
    QCOMPARE(FindPlaylistWindow()->Rows().Path(0), clip);
    QCOMPARE(FindPlaylistWindow()->Rows().Path(1), TestMedia::Path("short1.mp4"));
    QVERIFY(FindPlaylistWindow()->Rows().IsNowPlaying(0));
    QVERIFY(Find<QWidget>(*form, "cover")->isHidden());
    QTRY_COMPARE_WITH_TIMEOUT(form->Engine().State(), EngineState::Playing, kPatienceMs);
    QTRY_VERIFY_WITH_TIMEOUT(!videoOut.isEmpty(), kPatienceMs);
    QCOMPARE(form->Engine().VideoSize(), QSize(320, 240));
    // The delay must not run again, or the command line's files would be opened a second time.
    QVERIFY(!Find<QTimer>(*form, "commandLineStartDelay")->isActive());
  }

  // Launches while the command line's files wait hand theirs over: they join the list after them,
  // in the order they came, and the file named first plays first.
  void filesOpenedBeforeTheCommandLineStartJoinAfterIt() {
    const QStringList clips = {TestMedia::Path("short1.mp4"), TestMedia::Path("short2.mp4"),
                               TestMedia::Path("short3.mp4")};
    auto form = MakeMainWindow({.arguments = {clips[0]}, .show = false});
    // Both calls come before the event loop runs, so the delay is still pending. The files must be
    // kept back, as the count of 0 below shows, and not played ahead of clips[0].
    form->Controller().OpenFiles({clips[1]});
    form->Controller().OpenFiles({clips[2]});
    PlaylistModel& rows = FindPlaylistWindow()->Rows();
    QCOMPARE(rows.Count(), 0);
    form->show();

    QTRY_COMPARE_WITH_TIMEOUT(rows.Count(), clips.size(), kPatienceMs);
    // Rows 0, 1 and 2 must hold short1, short2 and short3: the command line's file, then each
    // later call in turn.
    for (int row = 0; row < rows.Count(); ++row) QCOMPARE(rows.Path(row), clips[row]);
    QCOMPARE(rows.FirstMarked(), 0);
    QCOMPARE(form->windowTitle(), clips[0]);
    QTRY_COMPARE_WITH_TIMEOUT(form->Engine().State(), EngineState::Playing, kPatienceMs);
  }

  void missingCommandLineFilePlaysNothing() {
    auto form = MakeMainWindow({.arguments = {"/no/such/folder/film.mp4"}});
    // The path names no file, so the delay isn't even started.
    QVERIFY(!Find<QTimer>(*form, "commandLineStartDelay")->isActive());
    // Even if its time came, the delay would find no file to play.
    QMetaObject::invokeMethod(Find<QTimer>(*form, "commandLineStartDelay"), "timeout");
    QVERIFY(PostedEvents::Delivered());
    QCOMPARE(FindPlaylistWindow()->Rows().Count(), 0);
    QVERIFY(!form->Engine().HasPlayer());
    QCOMPARE(form->windowTitle(), QString("Kinorama"));
    // Without a modal dialog activeModalWidget() is null, which is in no list of widgets and
    // counts 0; an open message box would count 1.
    QCOMPARE(QApplication::topLevelWidgets().count(QApplication::activeModalWidget()), 0);
  }

  // The first file plays, every file is listed in the order dropped; a later drop plays its file.
  void dropPlaysFirstFileListsAllAndMovesTheMark() {
    auto form = MakeMainWindow();
    const QStringList clips = {TestMedia::Path("short1.mp4"), TestMedia::Path("short2.mp4"),
                               TestMedia::Path("short3.mp4")};
    PlaylistModel& rows = FindPlaylistWindow()->Rows();
    TestMedia::DropFiles(form.get(), clips);
    // Compared without waiting: for plain files, title, rows and mark must be set by the time the
    // drop returns.
    QCOMPARE(form->windowTitle(), clips[0]);
    QCOMPARE(rows.Count(), clips.size());
    for (int row = 0; row < rows.Count(); ++row) {
      QCOMPARE(rows.Path(row), clips[row]);
      QCOMPARE(rows.Caption(row), QString("short%1.mp4").arg(row + 1));
      // The length reads zero right after the drop, before the engine has had time to report one.
      QCOMPARE(rows.Length(row), QString("00:00:00"));
    }
    QCOMPARE(rows.FirstMarked(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(form->Engine().State(), EngineState::Playing, kPatienceMs);

    // short2.mp4 already stands in row 1, yet the drop appends it again: 3 + 1 = 4 rows, with the
    // mark on the new row 3.
    TestMedia::DropFiles(form.get(), {clips[1]});
    QCOMPARE(form->windowTitle(), clips[1]);
    QCOMPARE(rows.Count(), clips.size() + 1);
    QCOMPARE(rows.FirstMarked(), clips.size());
    QTRY_COMPARE_WITH_TIMEOUT(form->Engine().State(), EngineState::Playing, kPatienceMs);
  }

  // A folder stands for its media files in natural order: the first plays, all are listed.
  void droppedFolderPlaysItsFirstMediaFile() {
    QTemporaryDir folder;
    // Sorted as plain text, "Folge 10" would come before "Folge 2", since 1 sorts before 2.
    // Natural order compares the numbers, so episode 2 must come first and play.
    const QStringList episodes = {folder.filePath("Folge 2.mp4"), folder.filePath("Folge 10.mp4")};
    QVERIFY(QFile::copy(TestMedia::Path("short1.mp4"), episodes[0]));
    QVERIFY(QFile::copy(TestMedia::Path("short2.mp4"), episodes[1]));
    // A text file in the folder must not be listed, so the count stays at two.
    WriteFile(folder.filePath("Notizen.txt"), "keine Folge");

    auto form = MakeMainWindow();
    TestMedia::DropFiles(form.get(), {folder.path()});

    PlaylistModel& rows = FindPlaylistWindow()->Rows();
    // A folder's files arrive later than the drop, so the rows are waited for; title and mark are
    // compared once they are there.
    QTRY_COMPARE_WITH_TIMEOUT(rows.Count(), episodes.size(), kPatienceMs);
    for (int row = 0; row < rows.Count(); ++row) QCOMPARE(rows.Path(row), episodes[row]);
    QCOMPARE(rows.FirstMarked(), 0);
    QCOMPARE(form->windowTitle(), episodes[0]);
    QTRY_COMPARE_WITH_TIMEOUT(form->Engine().State(), EngineState::Playing, kPatienceMs);
  }

  // A folder of many files or a list of many entries is read aside: the window answers all along,
  // and the first file starts once they are read.
  void bigFolderOrListKeepsTheWindowAnswering_data() {
    QTest::addColumn<bool>("folder");
    QTest::newRow("folder of 20000 files") << true;
    QTest::newRow("list of 20 MB") << false;
  }
  void bigFolderOrListKeepsTheWindowAnswering() {
    QFETCH(bool, folder);
    QTemporaryDir scratch;
    // The only playable file in both rows, and the one that has to start in the end.
    const QString first = scratch.filePath("Folge 1.mp4");
    QVERIFY(QFile::copy(TestMedia::Path("short1.mp4"), first));
    QString opened = scratch.path();
    int files = 20000;
    if (folder) {
      // Counting starts at 2 because the real clip is already number 1, which makes 20000 files in
      // all. The others are empty and need only their names to be listed.
      for (int file = 2; file <= files; ++file)
        WriteFile(scratch.filePath(QString("Folge %1.mp4").arg(file)), {});
    } else {
      opened = scratch.filePath("Liste.m3u");
      // Each repeated entry has 42 bytes, so 500000 of them make about 21 MB. They name no
      // existing file and are left out, so only the first entry, relative to the list's own
      // folder, gives a row.
      WriteFile(opened, "#EXTM3U\nFolge 1.mp4\n" +
                            QByteArray("#EXTINF:1,Folge\n/no/such/folder/Folge.mp4\n").repeated(500000));
      files = 1;
    }

    auto form = MakeMainWindow();
    TestMedia::DropFiles(form.get(), {opened});
    // Still opening right after the drop shows that the reading doesn't happen within it; the
    // title may not change yet either.
    QVERIFY(form->Controller().Opening());
    QCOMPARE(form->windowTitle(), QString("Kinorama"));
    QElapsedTimer clock;
    clock.start();
    int worstLatency = 0;
    // Keeps the slowest answer of the event loop while files are read. The time limit ends the
    // loop if opening hangs, and the check after it then fails.
    while (form->Controller().Opening() && clock.elapsed() < kPatienceMs)
      worstLatency = std::max(worstLatency, EventLoopLatency::Measure());
    QVERIFY(!form->Controller().Opening());
    QVERIFY2(worstLatency < 500, qPrintable(QString("GUI blocked for %1 ms").arg(worstLatency)));
    // 20000 rows for the folder, one for the list.
    QCOMPARE(FindPlaylistWindow()->Rows().Count(), files);
    QCOMPARE(form->windowTitle(), first);
    QTRY_COMPARE_WITH_TIMEOUT(form->Engine().State(), EngineState::Playing, kPatienceMs);
  }

  // A list under a media file's name is refused with a notice: the engine would fetch its streams.
  void aListNamedAsMediaReachesNoServer() {
    // The server listens on a free port of this machine, and the list names that port, so a fetch
    // of its stream would reach something that answers.
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    QTemporaryDir scratch;
    const QString hls = scratch.filePath("Film.mp4");
    WriteFile(
        hls,
        QString("#EXTM3U\n#EXT-X-TARGETDURATION:2\n#EXTINF:2,\nhttp://127.0.0.1:%1/1.ts\n#EXT-X-ENDLIST\n")
            .arg(server.serverPort())
            .toUtf8());

    auto form = MakeMainWindow();
    QSignalSpy notices(&form->Controller(), &PlaybackController::Notice);
    TestMedia::DropFiles(form.get(), {hls});
    // The refusal comes during the drop itself: exactly one notice, no player made, and thus no
    // connection at the server.
    QCOMPARE(notices.count(), 1);
    QCOMPARE(notices.first().first().toString(),
             QString("Nicht abgespielt: eine Wiedergabeliste, keine Mediendatei"));
    QVERIFY(!form->Engine().HasPlayer());
    QVERIFY(!server.hasPendingConnections());
  }

  // Ctrl+O offers video and sound files; the choice starts as a drop on the window does.
  void ctrlOOpensAFileThatStartsAsADrop() {
    auto form = MakeMainWindow();
    const QString clip = TestMedia::Path("short1.mp4");

    QTest::keyClick(form->windowHandle(), Qt::Key_O, Qt::ControlModifier);

    QFileDialog* dialog = nullptr;
    // The cast gives null until a file dialog is the active modal widget, so the check repeats
    // until it has opened.
    QTRY_VERIFY_WITH_TIMEOUT((dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())),
                             kPatienceMs);
    QCOMPARE(dialog->windowTitle(), QString("Datei öffnen"));
    QCOMPARE(dialog->labelText(QFileDialog::Accept), QString("Öffnen"));
    // value(0) gives an empty string when no filter matches, so a missing filter fails the check
    // instead of reading past the list's end.
    QVERIFY(dialog->nameFilters().filter("Videodateien").value(0).contains("*.mp4"));
    QVERIFY(dialog->nameFilters().filter("Audiodateien").value(0).contains("*.ogg"));
    // Typed as a person would: the dialog keeps its name field as typed while that field has the focus.
    QTRY_VERIFY_WITH_TIMEOUT(dialog->isAncestorOf(QApplication::focusWidget()), kPatienceMs);
    QTest::keyClicks(QApplication::focusWidget(), clip);
    // accept() is protected in QFileDialog, so it is called by name through the meta-object.
    QMetaObject::invokeMethod(dialog, "accept");

    QCOMPARE(form->windowTitle(), clip);
    QCOMPARE(FindPlaylistWindow()->Rows().Count(), 1);
    QCOMPARE(FindPlaylistWindow()->Rows().FirstMarked(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(form->Engine().State(), EngineState::Playing, kPatienceMs);
  }

  // A file of sound alone after a video: no size, and the cover's picture instead of a black area.
  void soundWithoutPictureShowsTheCover() {
    auto form = MakeMainWindow();
    auto* cover = Find<QWidget>(*form, "cover");
    TestMedia::DropFiles(form.get(), {TestMedia::Path("clip.mp4")});
    // The video's size must be shown first; otherwise the empty label checked below could just
    // mean that no size had ever been set.
    QTRY_COMPARE_WITH_TIMEOUT(Find<QLabel>(*form, "sizeLabel")->text(), QString("Größe: 320x240"),
                              kPatienceMs);

    TestMedia::DropFiles(form.get(), {TestMedia::Path("audio.ogg")});

    // That the file has no picture is known only after the engine has opened it, so the cover is
    // waited for.
    QTRY_VERIFY_WITH_TIMEOUT(cover->isVisible(), kPatienceMs);
    QVERIFY(Find<QLabel>(*form, "sizeLabel")->text().isEmpty());
    QCOMPARE(form->Engine().State(), EngineState::Playing);
    // A visible cover could still be unpainted, so its pixels are checked as well, again with a
    // wait.
    QTRY_VERIFY_WITH_TIMEOUT(ScreenFacts::LitShare(cover) > 0.2, kPatienceMs);
  }

  void dropShowsBarsAgainWithoutChangingHeight() {
    auto form = MakeMainWindow();
    // Bars and menu action are switched off together, as they would be after the user hid the
    // bars. The height is taken after that, so it is the one the drop must keep.
    Find<QWidget>(*form, "bottomBar")->hide();
    Find<QWidget>(*form, "topBar")->hide();
    Find<QAction>(*form, "barsAction")->setChecked(false);
    const int height = form->height();
    TestMedia::DropFiles(form.get(), {TestMedia::Path("short1.mp4")});
    // isVisibleTo() asks whether the bar itself is hidden, regardless of whether the window is on
    // screen.
    QVERIFY(Find<QWidget>(*form, "bottomBar")->isVisibleTo(form.get()));
    QVERIFY(Find<QWidget>(*form, "topBar")->isVisibleTo(form.get()));
    QVERIFY(Find<QAction>(*form, "barsAction")->isChecked());
    QCOMPARE(form->height(), height);
  }

  void droppedShortcutPlaysItsTarget() {
    QTemporaryDir folder;
    const QString target = folder.filePath("Film mit Ä.mp4");
    QVERIFY(QFile::copy(TestMedia::Path("short1.mp4"), target));
    // The ending is in capitals, so it must be recognised in either case.
    const QString link = folder.filePath("Verknüpfung.LNK");
    // The drive path leads nowhere on this system. Only the relative path, taken from the link's
    // own folder, names the copied clip, umlaut included.
    ShellLinkWriter::Write(link, "C:\\Filme\\Film.mp4", ".\\Film mit Ä.mp4");

    auto form = MakeMainWindow();
    TestMedia::DropFiles(form.get(), {link});
    QCOMPARE(form->windowTitle(), target);
    // The row holds the target's path and name, not the shortcut's.
    QCOMPARE(FindPlaylistWindow()->Rows().Path(0), target);
    QCOMPARE(FindPlaylistWindow()->Rows().Caption(0), QString("Film mit Ä.mp4"));
    QTRY_COMPARE_WITH_TIMEOUT(form->Engine().State(), EngineState::Playing, kPatienceMs);
  }

  // The contents "copy" and "missing" are marks for the test below: the first copies a real clip
  // to the name, the second creates nothing. Other contents are written as they are.
  void badInputIsListedSilently_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("listed");  // as the dropped path itself; a name of no file changes nothing
    QByteArray noise(64 * 1024, '\0');
    // The bytes come from a formula, so every run gets the same ones: 13, 151, 38 and so on, from
    // 0 to 250. The largest product, 65535 * 7919, still fits an int.
    for (int i = 0; i < noise.size(); ++i) noise[i] = char((i * 7919 + 13) % 251);
    QTest::newRow("empty file") << "leer.mp4" << QByteArray() << true;
    QTest::newRow("random bytes") << "rauschen.mp4" << noise << true;
    QTest::newRow("folder") << "Ordner" << QByteArray() << false;
    QTest::newRow("missing file") << "fehlt.mp4" << QByteArray("missing") << false;
    QTest::newRow("spaces and umlauts") << "Grüße aus Köln – Teil 1.mp4" << QByteArray("copy") << true;
    // Plain text named as a shortcut has no target, so nothing is listed, not even the file
    // itself.
    QTest::newRow("text named .lnk") << "kaputt.lnk" << QByteArray("not a shortcut") << false;
  }

  void badInputIsListedSilently() {
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(bool, listed);
    QTemporaryDir folder;
    const QString path = folder.filePath(name);
    // The folder is left empty, so it has no media file to offer. A "missing" row falls through
    // all branches and leaves the path without a file.
    if (name == "Ordner")
      QVERIFY(QDir().mkdir(path));
    else if (content == "copy")
      QVERIFY(QFile::copy(TestMedia::Path("short1.mp4"), path));
    else if (content != "missing")
      WriteFile(path, content);

    auto form = MakeMainWindow();
    TestMedia::DropFiles(form.get(), {path});
    // Empty and random files are listed and named in the title although they can't play; a path
    // that gives no file leaves both as they were.
    QCOMPARE(FindPlaylistWindow()->Rows().Count(), listed ? 1 : 0);
    QCOMPARE(form->windowTitle(), listed ? path : QString("Kinorama"));
    if (listed) QCOMPARE(FindPlaylistWindow()->Rows().Path(0), path);

    // Trouble with a bad file may show only after the drop, while the engine tries it, so the
    // window is watched for two full seconds. No single answer may take 500 ms.
    QElapsedTimer clock;
    clock.start();
    int worstLatency = 0;
    while (clock.elapsed() < 2000) worstLatency = std::max(worstLatency, EventLoopLatency::Measure());
    QVERIFY2(worstLatency < 500, qPrintable(QString("GUI blocked for %1 ms").arg(worstLatency)));
    QVERIFY(form->isVisible());
    // Bad input must not open a dialog that the user would have to close.
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
  }
};

// Real windows are shown here, so this main creates a full QApplication.
QTEST_MAIN(OpeningTest)
#include "OpeningTest.moc"
