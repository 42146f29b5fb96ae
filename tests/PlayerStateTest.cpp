// SPDX-License-Identifier: GPL-3.0-or-later
// The player state that the desktop services read: its own rules, and how the window and the
// engine's events feed it, against an engine that records.
#include <QSignalSpy>
#include <QtTest>

#include "app/MainWindow.h"
#include "playback/PlayerState.h"
#include "playlist/PlaylistWindow.h"
#include "support/FakeEngine.h"
#include "tests/support/Patience.h"
#include "tests/support/WindowFixture.h"
#include "widgets/VolumeSlider.h"

using Playback = PlayerState::Playback;
// The test table keeps Playback values in QVariants, through addColumn<Playback> and QFETCH.
Q_DECLARE_METATYPE(Playback)

namespace {

// "Stopped" is the stop of the only player; "Stopped by a retired player" comes while the next
// file's player is already there.
const QMap<QString, EngineEvent> kEvents = {
    {"Playing", EngineEvent::Playing},       {"Paused", EngineEvent::Paused},
    {"EndReached", EngineEvent::EndReached}, {"Error", EngineEvent::Error},
    {"Stopped", EngineEvent::Stopped},       {"Stopped by a retired player", EngineEvent::Stopped},
};

}  // namespace

// The tests that use the window play the engine's part: they call data_->sink and let the event
// loop run before the state is read. The last three need neither and call the setters of a
// PlayerState of their own.
class PlayerStateTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    // The test keeps a share of the data while the engine itself moves into the window, so it can
    // still fire the sink, set hasPlayer and read the recorded calls.
    data_ = std::make_shared<FakeEngine::Data>();
    form_ = MakeMainWindow({.engine = std::make_unique<FakeEngine>(data_), .show = false});
  }

  void cleanup() { form_.reset(); }

  void followsEngineEvents_data() {
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<Playback>("state");
    // Counts from the state before the first event, so a row that ends in Stopped also counts its
    // Playing: "Playing", "EndReached" makes 2.
    QTest::addColumn<int>("changes");
    QTest::newRow("playing") << QStringList{"Playing"} << Playback::Playing << 1;
    QTest::newRow("paused") << QStringList{"Playing", "Paused"} << Playback::Paused << 2;
    QTest::newRow("resumed") << QStringList{"Playing", "Paused", "Playing"} << Playback::Playing << 3;
    // Four events but two changes: the second Playing and the second Paused find the state already
    // there.
    QTest::newRow("repeated events") << QStringList{"Playing", "Playing", "Paused", "Paused"}
                                     << Playback::Paused << 2;
    QTest::newRow("end reached") << QStringList{"Playing", "EndReached"} << Playback::Stopped << 2;
    QTest::newRow("error") << QStringList{"Playing", "Error"} << Playback::Stopped << 2;
    QTest::newRow("stopped") << QStringList{"Playing", "Stopped"} << Playback::Stopped << 2;
    // The late stop must not touch the state of the file that plays now, so the one change is the
    // Playing before it.
    QTest::newRow("retired player stops")
        << QStringList{"Playing", "Stopped by a retired player"} << Playback::Playing << 1;
    QTest::newRow("paused, then stopped")
        << QStringList{"Playing", "Paused", "Stopped"} << Playback::Stopped << 3;
  }
  void followsEngineEvents() {
    QFETCH(QStringList, events);
    QFETCH(Playback, state);
    QFETCH(int, changes);
    QSignalSpy changed(&form_->State(), &PlayerState::StateChanged);
    for (const QString& event : events) {
      // Both stop names map to EngineEvent::Stopped; this flag alone tells the two cases apart.
      data_->hasPlayer = event != "Stopped";
      // A name missing from kEvents would give a default EngineEvent without a word, so the rows
      // must spell the names exactly.
      data_->sink(kEvents.value(event), 0);
      // Each event is delivered before the next turn changes hasPlayer, so that it is judged by
      // the flag set for it.
      QCoreApplication::processEvents();
    }
    QCOMPARE(form_->State().State(), state);
    QCOMPARE(changed.count(), changes);
  }

  // A time past the end, as libVLC reports after some seeks, shows as the end.
  void lengthAndTimeFollowEvents() {
    // The length goes first, so that the time has an end to be held to: 70000 against 60000 gives
    // 60000.
    data_->sink(EngineEvent::LengthChanged, 60000);
    data_->sink(EngineEvent::TimeChanged, 70000);
    QTRY_COMPARE_WITH_TIMEOUT(form_->State().LengthMs(), qint64(60000), kPatienceMs);
    QTRY_COMPARE_WITH_TIMEOUT(form_->State().TimeMs(), qint64(60000), kPatienceMs);
  }

  // Shown from the first time of a file whose length is known; any stop hides it, the end of a file
  // does not.
  void progressShownFollowsTimesAndStops() {
    data_->sink(EngineEvent::TimeChanged, 1000);
    // Waiting with QTRY would pass at once here, before the event has arrived. That something
    // stays hidden is proved only after the delivery.
    QCoreApplication::processEvents();
    QVERIFY(!form_->State().ProgressShown());
    data_->sink(EngineEvent::LengthChanged, 60000);
    // The time of 1000 came while no length was known, so a new time follows the length.
    data_->sink(EngineEvent::TimeChanged, 2000);
    QTRY_VERIFY_WITH_TIMEOUT(form_->State().ProgressShown(), kPatienceMs);
    data_->sink(EngineEvent::EndReached, 0);
    QCoreApplication::processEvents();
    QVERIFY(form_->State().ProgressShown());
    // With a player still there this is the stop that leaves the playback state alone in
    // followsEngineEvents; the progress hides all the same.
    data_->hasPlayer = true;
    data_->sink(EngineEvent::Stopped, 0);
    QTRY_VERIFY_WITH_TIMEOUT(!form_->State().ProgressShown(), kPatienceMs);
  }

  // The state is read right after each step, with no event loop between: the window's changes must
  // reach it within the call.
  void followsWindowSteps() {
    // Loop is on in a fresh window, so the first trigger turns it off.
    QVERIFY(form_->State().Loop());
    Find<QAction>(*form_, "loopAction")->trigger();
    QVERIFY(!form_->State().Loop());
    Find<QAction>(*form_, "hibernateAfterPlaybackAction")->trigger();
    QCOMPARE(form_->State().AfterLastRow(), PlayerState::AfterPlayback::Hibernate);
    // The choices exclude each other: Quit replaces Hibernate, and triggering the chosen action
    // once more goes back to Nothing.
    Find<QAction>(*form_, "quitAfterPlaybackAction")->trigger();
    QCOMPARE(form_->State().AfterLastRow(), PlayerState::AfterPlayback::Quit);
    Find<QAction>(*form_, "quitAfterPlaybackAction")->trigger();
    QCOMPARE(form_->State().AfterLastRow(), PlayerState::AfterPlayback::Nothing);
    Find<VolumeSlider>(*form_, "volumeSlider")->setValue(37);
    QCOMPARE(form_->State().Volume(), 37);

    // Dropping files only adds rows. Nothing is current until a row starts, hence -1 and an empty
    // path.
    emit FindPlaylistWindow()->FilesDropped({"/films/a.mp4", "/films/b.mp4"});
    QCOMPARE(form_->State().RowCount(), 2);
    QCOMPARE(form_->State().CurrentRow(), -1);
    QVERIFY(form_->State().Path().isEmpty());
    // Rows count from 0, so row 1 is b.mp4.
    form_->Controller().StartRow(1);
    QCOMPARE(form_->State().CurrentRow(), 1);
    QCOMPARE(form_->State().Path(), QString("/films/b.mp4"));
    QCOMPARE(form_->windowTitle(), form_->State().Path());
    QVERIFY(data_->calls.contains("Play(/films/b.mp4)"));
  }

  // Without a window or an engine.
  void newMediaForgetsLengthTimeAndPicture() {
    PlayerState state;
    // Everything gets a value before the spies exist, so that the counts below hold only what
    // SetMedia itself signals.
    state.SetLength(5000);
    state.SetTime(1000);
    state.SetPosition(0.2f);
    state.SetVideoSize(QSize(320, 240));
    QSignalSpy media(&state, &PlayerState::MediaChanged);
    QSignalSpy length(&state, &PlayerState::LengthChanged);
    QSignalSpy size(&state, &PlayerState::VideoSizeChanged);
    QSignalSpy shown(&state, &PlayerState::VideoShownChanged);
    state.SetMedia("/films/a.mp4");
    // The same path again is no new media: no signal comes a second time.
    state.SetMedia("/films/a.mp4");
    QCOMPARE(media.count(), 1);
    QCOMPARE(length.count(), 1);
    QCOMPARE(size.count(), 1);
    QCOMPARE(shown.count(), 1);
    QCOMPARE(state.LengthMs(), qint64(0));
    QCOMPARE(state.TimeMs(), qint64(0));
    QCOMPARE(state.Position(), 0.0f);
    QVERIFY(state.VideoSize().isEmpty());
    QVERIFY(!state.VideoShown());
  }

  // A picture is shown while its size is known; 0x0 is no size.
  void videoShownFollowsTheSize() {
    PlayerState state;
    QSignalSpy size(&state, &PlayerState::VideoSizeChanged);
    QSignalSpy shown(&state, &PlayerState::VideoShownChanged);
    // A fresh state has no size, so 0x0 changes nothing and signals nothing.
    state.SetVideoSize(QSize(0, 0));
    QCOMPARE(size.count(), 0);
    state.SetVideoSize(QSize(1024, 576));
    // From one size straight to another the picture stays shown: the size signals again,
    // VideoShownChanged does not.
    state.SetVideoSize(QSize(720, 1280));
    QVERIFY(state.VideoShown());
    QCOMPARE(state.VideoSize(), QSize(720, 1280));
    QCOMPARE(size.count(), 2);
    QCOMPARE(shown.count(), 1);
    // Losing the size signals both: the third size change and the second change of being shown.
    state.SetVideoSize(QSize(0, 0));
    QVERIFY(!state.VideoShown());
    QCOMPARE(size.count(), 3);
    QCOMPARE(shown.count(), 2);
  }

  void signalsOnlyRealChanges() {
    PlayerState state;
    QSignalSpy volume(&state, &PlayerState::VolumeChanged);
    QSignalSpy rows(&state, &PlayerState::RowsChanged);
    // The volume starts at 0, so of these three calls only the step from 0 to 40 signals.
    state.SetVolume(0);
    state.SetVolume(40);
    state.SetVolume(40);
    // These are the values of a fresh state, so the only change is the next call, from no rows to
    // row 0 of 1.
    state.SetRows(-1, 0, false, false);
    state.SetRows(0, 1, false, false);
    state.SetRows(0, 1, false, false);
    QCOMPARE(volume.count(), 1);
    QCOMPARE(rows.count(), 1);
  }

 private:
  std::shared_ptr<FakeEngine::Data> data_;
  std::unique_ptr<MainWindow> form_;
};

// The window tests build widgets, which need an application object.
QTEST_MAIN(PlayerStateTest)
#include "PlayerStateTest.moc"
