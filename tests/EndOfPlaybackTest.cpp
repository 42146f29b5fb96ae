// SPDX-License-Identifier: GPL-3.0-or-later
// What happens when a file ends: the next row, looping, and the after-playback menu items.
#include <QAction>
#include <QFile>
#include <QMenu>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

#include "app/MainWindow.h"
#include "playlist/PlaylistWindow.h"
#include "tests/support/FakeEngine.h"
#include "tests/support/Patience.h"
#include "tests/support/PlayRecordingEngine.h"
#include "tests/support/PostedEvents.h"
#include "tests/support/RecordingPowerActions.h"
#include "tests/support/TestMedia.h"
#include "tests/support/WindowFixture.h"
#include "widgets/VideoView.h"

namespace {

// Files the engine opens, calls playing and ends at once, without ever moving its clock.
const QString kTextFile = "text.mp4";
// Both files lie in the test's own temporary folder, unlike the clip named below, which the test
// media supply.
const QString kNoiseFile = "noise.mkv";
const QString kPlayable = "short1.mp4";

// RowPath(1) is /media/film1.mp4. These paths go only to the fake engine, so no such file has to
// exist.
QString RowPath(int row) { return QString("/media/film%1.mp4").arg(row); }

// Through the window system, so that the view sees press, release, double click and release.
void DoubleClickRow(QTreeView* list, int row) {
  // visualRect() counts from the viewport's corner, while a click on the native window counts from
  // the window's, hence the mapTo() below. The row has to be scrolled into view, or the click
  // misses it.
  const QPoint centre = list->visualRect(list->model()->index(row, 0)).center();
  QTest::mouseDClick(list->window()->windowHandle(), Qt::LeftButton, {},
                     list->viewport()->mapTo(list->window(), centre));
}

// False when the file can't be opened or takes fewer bytes than given. The QFile closes as it goes
// out of scope, so the bytes are written out before the engine reads the file.
bool WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The engine's last player has come to its end, and whatever it reported has been delivered: a start
// that should not be would have been asked for by now.
bool EngineAtRest(MainWindow& form) {
  // A broken file may finish in either state, so both count as the end.
  const auto ended = [&form] {
    const EngineState state = form.Engine().State();
    return state == EngineState::Ended || state == EngineState::Error;
  };
  // The order matters: events posted by the ending player can be flushed only once it has ended.
  // If the wait times out, the delivery is skipped and the result is false.
  return QTest::qWaitFor(ended, kPatienceMs) && PostedEvents::Delivered();
}

// A submenu is greyed out through its menuAction(), so that is the state to ask for.
bool SubmenusDisabled(MainWindow& form) {
  return !Find<QMenu>(form, "subtitleMenu")->menuAction()->isEnabled() &&
         !Find<QMenu>(form, "audioTrackMenu")->menuAction()->isEnabled();
}

}  // namespace

// Each test builds its window with ShowForm(), either on the real engine, where results have to be
// waited for, or on the fake one, where EndOfMedia() makes the end happen within the call.
class EndOfPlaybackTest : public QObject {
  Q_OBJECT

 private slots:
  // A check that fails here makes Qt Test skip all tests of the class, so none runs without its
  // broken files.
  void initTestCase() {
    QVERIFY(folder_.isValid());
    QVERIFY(WriteBytes(folder_.filePath(kTextFile), "Das ist kein Film, nur ein Text.\n"));
    QVERIFY(WriteBytes(folder_.filePath(kNoiseFile), QByteArray(64 * 1024, '\x5a')));
  }

  // Qt Test calls this after every test and every data row, also after a failed check, so no
  // window or engine lives on into the next one.
  void cleanup() { form_.reset(); }

  // Three one-second clips run through the list with the real engine.
  void playlistRunsThroughLoopsAndStops() {
    ShowForm(nullptr);
    PlaylistModel& rows = FindPlaylistWindow()->Rows();
    const QStringList clips = {TestMedia::Path("short1.mp4"), TestMedia::Path("short2.mp4"),
                               TestMedia::Path("short3.mp4")};
    TestMedia::DropFiles(FindPlaylistWindow(), clips);
    QCOMPARE(rows.Count(), 3);
    // -1 means that no row is marked. Dropping files only adds rows; the engine gets no player
    // before the double click.
    QCOMPARE(rows.FirstMarked(), -1);
    QVERIFY(!form_->Engine().HasPlayer());

    Find<QAction>(*form_, "playlistAction")->trigger();
    // The double click goes to the native window, which has to be on the screen first.
    QVERIFY(QTest::qWaitForWindowExposed(FindPlaylistWindow()));
    DoubleClickRow(FindPlaylistWindow()->List(), 0);
    // Mark and title change within the double click and are compared at once; the engine starts on
    // its own time, so its state is waited for.
    QCOMPARE(rows.FirstMarked(), 0);
    QCOMPARE(form_->windowTitle(), clips[0]);
    QTRY_COMPARE_WITH_TIMEOUT(form_->Engine().State(), EngineState::Playing, kPatienceMs);

    // Waiting for Playing at the end of each round shows that the row really started, and was not
    // just marked and passed over.
    for (int row : {1, 2}) {
      QTRY_COMPARE_WITH_TIMEOUT(rows.FirstMarked(), row, kPatienceMs);
      QCOMPARE(FindPlaylistWindow()->SelectedRow(), row);
      QCOMPARE(form_->windowTitle(), clips[row]);
      QVERIFY(Find<QWidget>(*form_, "cover")->isHidden());
      QTRY_COMPARE_WITH_TIMEOUT(form_->Engine().State(), EngineState::Playing, kPatienceMs);
    }

    // Looping back moves the mark from row 2 to row 0 but leaves the selection on row 2, whereas a
    // step forward takes the selection along.
    QTRY_COMPARE_WITH_TIMEOUT(rows.FirstMarked(), 0, kPatienceMs);
    QCOMPARE(FindPlaylistWindow()->SelectedRow(), 2);
    QCOMPARE(form_->windowTitle(), clips[0]);
    // Switched off while the second pass is still running, so that this pass is the last.
    Find<QAction>(*form_, "loopAction")->trigger();
    QVERIFY(!Find<QAction>(*form_, "loopAction")->isChecked());

    // Seeing row 2 marked again before the mark goes shows that the second pass ran on to the last
    // row instead of stopping at the click.
    QTRY_COMPARE_WITH_TIMEOUT(rows.FirstMarked(), 2, kPatienceMs);
    QTRY_COMPARE_WITH_TIMEOUT(rows.FirstMarked(), -1, kPatienceMs);
    QVERIFY(Find<QWidget>(*form_, "cover")->isVisible());
    QVERIFY(SubmenusDisabled(*form_));
    QVERIFY(EngineAtRest(*form_));
    // Asked again once the engine is at rest: a late, unwanted start would have set a mark after
    // the first look.
    QCOMPARE(rows.FirstMarked(), -1);
    QVERIFY(form_->Engine().State() != EngineState::Playing);
    // No after-playback item was chosen, so the end of the list may not touch the computer's
    // power.
    QVERIFY(powerCalls_.isEmpty());
  }

  void loopingListOfFilesThatNeverPlay_data() {
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<int>("startRow");
    QTest::addColumn<QList<int>>("startedRows");  // in the order the engine is asked to play them
    QTest::addColumn<bool>("comesToRest");
    // With one row a whole pass is a single start, so the failed file is not tried again.
    QTest::newRow("one text file") << QStringList{kTextFile} << 0 << QList<int>{0} << true;
    QTest::newRow("two broken files") << QStringList{kTextFile, kNoiseFile} << 0 << QList<int>{0, 1} << true;
    // The pass from row 1 is not yet a whole one when the list loops back to row 0.
    QTest::newRow("two broken files from the last row")
        << QStringList{kTextFile, kNoiseFile} << 1 << QList<int>{1, 0, 1} << true;
    // Six starts are three rounds. The failure of row 1 doesn't bring the list to rest because row
    // 0 played in the same round.
    QTest::newRow("playable, then broken")
        << QStringList{kPlayable, kTextFile} << 0 << QList<int>{0, 1, 0, 1, 0, 1} << false;
    QTest::newRow("broken, then playable")
        << QStringList{kNoiseFile, kPlayable} << 0 << QList<int>{0, 1, 0, 1, 0, 1} << false;
  }

  // With the real engine: a list in which nothing plays rests after one whole pass, the cover shown,
  // instead of restarting its failures without end; one file that plays keeps the list looping.
  void loopingListOfFilesThatNeverPlay() {
    QFETCH(QStringList, files);
    QFETCH(int, startRow);
    QFETCH(QList<int>, startedRows);
    QFETCH(bool, comesToRest);
    // The window takes over the engine, so the test shares this list with it to read the starts
    // later.
    auto plays = std::make_shared<QStringList>();
    ShowForm(std::make_unique<PlayRecordingEngine>(plays));
    QStringList paths;
    for (const QString& name : files)
      paths << (name == kPlayable ? TestMedia::Path(name) : folder_.filePath(name));
    TestMedia::DropFiles(FindPlaylistWindow(), paths);
    // A new window loops by default, and every row of the data relies on that.
    QVERIFY(Find<QAction>(*form_, "loopAction")->isChecked());
    Find<QAction>(*form_, "playlistAction")->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(FindPlaylistWindow()));

    DoubleClickRow(FindPlaylistWindow()->List(), startRow);

    QStringList expected;
    for (int row : startedRows) expected << paths[row];
    // A looping list may start further files between two looks, so the size may exceed the
    // expected one and only the beginning is compared.
    QTRY_VERIFY_WITH_TIMEOUT(plays->size() >= expected.size(), kPatienceMs);
    QCOMPARE(plays->mid(0, expected.size()), expected);
    if (comesToRest) {
      QTRY_COMPARE_WITH_TIMEOUT(FindPlaylistWindow()->Rows().FirstMarked(), -1, kPatienceMs);
      QVERIFY(Find<QWidget>(*form_, "cover")->isVisible());
      QVERIFY(EngineAtRest(*form_));
      // The whole list this time: one start too many after the rest would show here.
      QCOMPARE(*plays, expected);
    } else {
      // One start beyond the listed ones, here the seventh, shows that the list is still going
      // round.
      QTRY_VERIFY_WITH_TIMEOUT(plays->size() > expected.size(), kPatienceMs);
    }
    QVERIFY(powerCalls_.isEmpty());
  }

  void endOfMedia_data() {
    QTest::addColumn<int>("rowCount");
    QTest::addColumn<int>("markedRow");  // -1: none
    QTest::addColumn<int>("selectedRow");
    QTest::addColumn<bool>("loop");
    QTest::addColumn<bool>("played");     // the engine's clock moved before the end
    QTest::addColumn<int>("startedRow");  // -1: nothing starts
    QTest::addColumn<int>("selectedAfter");
    // Row 0 of three ends, so row 1 is started, marked and selected, although nothing was selected
    // before.
    QTest::newRow("first of three") << 3 << 0 << -1 << true << true << 1 << 1;
    QTest::newRow("middle row, selection moves") << 3 << 1 << 0 << false << true << 2 << 2;
    QTest::newRow("last row, looping") << 3 << 2 << 1 << true << true << 0 << 1;
    QTest::newRow("single row, looping") << 1 << 0 << -1 << true << true << 0 << -1;
    // The only row ended without its clock moving, so a whole pass has failed and nothing starts,
    // despite looping.
    QTest::newRow("single row, looping, never played") << 1 << 0 << -1 << true << false << -1 << -1;
    // Only the last row is known to have failed, which is no whole pass yet, so the list still
    // loops back to row 0.
    QTest::newRow("last of three, looping, never played") << 3 << 2 << 1 << true << false << 0 << 1;
    QTest::newRow("last row, no looping") << 3 << 2 << 2 << false << true << -1 << 2;
    // Without a mark, looping begins at row 0 and, as when looping back, leaves the selection
    // alone.
    QTest::newRow("no mark, looping") << 2 << -1 << -1 << true << true << 0 << -1;
    QTest::newRow("no mark, no looping") << 2 << -1 << -1 << false << true << -1 << -1;
    QTest::newRow("empty list, looping") << 0 << -1 << -1 << true << true << -1 << -1;
  }

  // The engine's end event on demand, many times over: the fake engine stands in for libVLC.
  void endOfMedia() {
    QFETCH(int, rowCount);
    QFETCH(int, markedRow);
    QFETCH(int, selectedRow);
    QFETCH(bool, loop);
    QFETCH(bool, played);
    QFETCH(int, startedRow);
    QFETCH(int, selectedAfter);
    // Shared with the engine the window owns: through it the test sends events and reads the calls
    // made.
    auto engine = std::make_shared<FakeEngine::Data>();
    ShowForm(std::make_unique<FakeEngine>(engine));
    PlaylistModel& rows = FindPlaylistWindow()->Rows();
    for (int row = 0; row < rowCount; ++row) rows.Append(RowPath(row));
    if (markedRow >= 0) rows.MarkOnly(markedRow);
    if (selectedRow >= 0) FindPlaylistWindow()->SelectRow(selectedRow);
    // trigger() flips the item, so it may be used only when the state differs from the wanted one.
    if (Find<QAction>(*form_, "loopAction")->isChecked() != loop)
      Find<QAction>(*form_, "loopAction")->trigger();
    // Submenus and cover are first put into the state of a playing file; otherwise the checks
    // below could pass without the end event having done anything.
    Find<QMenu>(*form_, "subtitleMenu")->menuAction()->setEnabled(true);
    Find<QMenu>(*form_, "audioTrackMenu")->menuAction()->setEnabled(true);
    Find<QWidget>(*form_, "cover")->hide();
    QSignalSpy quit(form_.get(), &MainWindow::TerminateRequested);

    EndOfMedia(*engine, played);

    QCOMPARE(rows.FirstMarked(), startedRow);
    // FirstMarked() tells nothing of marks further down. With row 1 of three started, this checks
    // row 2; with -1 it checks all rows from 0.
    for (int row = startedRow + 1; row < rowCount; ++row) QVERIFY(!rows.IsNowPlaying(row));
    QCOMPARE(FindPlaylistWindow()->SelectedRow(), selectedAfter);
    const QStringList expectedCalls =
        startedRow < 0 ? QStringList() : QStringList{QString("Play(%1)").arg(RowPath(startedRow))};
    // The exact list, so a second start or any other recorded call fails as well.
    QCOMPARE(engine->calls, expectedCalls);
    QCOMPARE(form_->windowTitle(), startedRow < 0 ? QString("Kinorama") : RowPath(startedRow));
    QCOMPARE(Find<QWidget>(*form_, "cover")->isHidden(), startedRow >= 0);
    QVERIFY(SubmenusDisabled(*form_));
    // Moving on to the next row must not open the playlist window.
    QVERIFY(FindPlaylistWindow()->isHidden());
    QVERIFY(quit.isEmpty());
    QVERIFY(powerCalls_.isEmpty());
  }

  // It rests as a list without looping does after its last row: the chosen action runs.
  void restingListRunsTheChosenAction() {
    auto engine = std::make_shared<FakeEngine::Data>();
    ShowForm(std::make_unique<FakeEngine>(engine));
    // The row comes in already marked, as if the engine were playing it.
    FindPlaylistWindow()->Rows().AppendNowPlaying(RowPath(0));
    Item("PC Runterfahren")->trigger();
    QSignalSpy quit(form_.get(), &MainWindow::TerminateRequested);

    // Looping is on, but the only row ends unplayed, so the list rests instead of starting it
    // again.
    EndOfMedia(*engine, false);

    QCOMPARE(FindPlaylistWindow()->Rows().FirstMarked(), -1);
    QCOMPARE(engine->calls, QStringList());
    // The recorder only notes the call, so the test can choose shutting down without the computer
    // going off.
    QCOMPARE(powerCalls_, QStringList{"PowerOff"});
    QCOMPARE(quit.count(), 1);
  }

  void nextRowDoesNotScrollTheList() {
    auto engine = std::make_shared<FakeEngine::Data>();
    ShowForm(std::make_unique<FakeEngine>(engine));
    PlaylistModel& rows = FindPlaylistWindow()->Rows();
    for (int row = 0; row < 60; ++row) rows.Append(RowPath(row));
    // Marked before the window is shown, because it opens scrolled to the marked row.
    rows.MarkOnly(40);
    Find<QAction>(*form_, "playlistAction")->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(FindPlaylistWindow()));
    QScrollBar* scroll = FindPlaylistWindow()->List()->verticalScrollBar();
    // Without rows beyond the visible ones the list couldn't scroll, and the last comparison would
    // prove nothing.
    QVERIFY(scroll->maximum() > 0);
    const int opened = scroll->value();  // where the window opened, on the playing row

    EndOfMedia(*engine, true);

    QCOMPARE(FindPlaylistWindow()->SelectedRow(), 41);
    QCOMPARE(scroll->value(), opened);
  }

  void afterPlaybackItemsAreExclusive_data() {
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("checkedAfter");  // "" = none
    QTest::newRow("Beenden") << QStringList{"Programm Beenden"} << "Programm Beenden";
    // A second click on the checked item clears it, so it is possible to have none chosen.
    QTest::newRow("Beenden twice") << QStringList{"Programm Beenden", "Programm Beenden"} << "";
    QTest::newRow("Standby") << QStringList{"PC Standby-Modus"} << "PC Standby-Modus";
    QTest::newRow("Standby twice") << QStringList{"PC Standby-Modus", "PC Standby-Modus"} << "";
    QTest::newRow("Beenden, then Runterfahren")
        << QStringList{"Programm Beenden", "PC Runterfahren"} << "PC Runterfahren";
    // The second click moves the check from Beenden to Runterfahren, the third clears it; Beenden
    // doesn't come back.
    QTest::newRow("Runterfahren twice after Beenden")
        << QStringList{"Programm Beenden", "PC Runterfahren", "PC Runterfahren"} << "";
    QTest::newRow("Runterfahren, then Standby")
        << QStringList{"PC Runterfahren", "PC Standby-Modus"} << "PC Standby-Modus";
    QTest::newRow("Standby, then Beenden")
        << QStringList{"PC Standby-Modus", "Programm Beenden"} << "Programm Beenden";
  }

  void afterPlaybackItemsAreExclusive() {
    QFETCH(QStringList, clicks);
    QFETCH(QString, checkedAfter);
    ShowForm(std::make_unique<FakeEngine>(std::make_shared<FakeEngine::Data>()));
    for (const QString& caption : clicks) Item(caption)->trigger();
    for (QAction* item : Find<QMenu>(*form_, "afterPlaybackMenu")->actions()) {
      // With "" expected, no captioned item matches, so each of them has to be unchecked.
      if (!item->isSeparator()) QCOMPARE(item->isChecked(), item->text() == checkedAfter);
    }
    QVERIFY(Find<QAction>(*form_, "loopAction")->isChecked());
  }

  void loopFlipsPerClick() {
    ShowForm(std::make_unique<FakeEngine>(std::make_shared<FakeEngine::Data>()));
    // Starts with false because looping is on in a new window.
    for (bool expected : {false, true, false}) {
      Find<QAction>(*form_, "loopAction")->trigger();
      QCOMPARE(Find<QAction>(*form_, "loopAction")->isChecked(), expected);
    }
  }

 private:
  // Without an engine the window plays through libVLC.
  void ShowForm(std::unique_ptr<EngineBackend> engine) {
    // The data rows share one test object, so calls noted for an earlier window have to go first.
    powerCalls_.clear();
    form_ = MakeMainWindow(
        {.engine = std::move(engine), .power = std::make_unique<RecordingPowerActions>(&powerCalls_)});
  }

  // The engine hands its events over on the window's thread, where they take effect at once.
  void EndOfMedia(FakeEngine::Data& engine, bool played) {
    QSignalSpy ended(&form_->Controller(), &PlaybackController::EndReached);
    // A clock that has moved is what makes the file count as played; without this event the end
    // counts as a failure.
    if (played) engine.sink(EngineEvent::TimeChanged, 900);
    engine.sink(EngineEvent::EndReached, 0);
    // Compared without waiting: the sink is called on the window's own thread, so the signal has
    // been sent by the time it returns.
    QCOMPARE(ended.count(), 1);
  }

  // Finds an item by its exact caption and gives null if there is none, so the captions in the
  // tests have to match the menu's.
  QAction* Item(const QString& caption) {
    for (QAction* item : Find<QMenu>(*form_, "afterPlaybackMenu")->actions()) {
      if (item->text() == caption) return item;
    }
    return nullptr;
  }

  QTemporaryDir folder_;
  QStringList powerCalls_;
  // Declared last and so destroyed first: the window's power recorder writes to powerCalls_, and
  // its engine may have a file of folder_ open.
  std::unique_ptr<MainWindow> form_;
};

QTEST_MAIN(EndOfPlaybackTest)
#include "EndOfPlaybackTest.moc"
