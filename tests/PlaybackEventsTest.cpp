// SPDX-License-Identifier: GPL-3.0-or-later
// The controller with the real engine and no window: time, position, length and the picture's size
// reach the state from the engine's events alone, seeks show at once, and a file left behind
// reports nothing into the next one.
#include <QDeadlineTimer>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>
#include <functional>
#include <memory>

#include "control/PlaybackController.h"
#include "playback/LibVlcEngine.h"
#include "playback/MediaTime.h"
#include "tests/support/Patience.h"
#include "tests/support/RecordingPowerActions.h"
#include "tests/support/TestMedia.h"
#include "widgets/VideoView.h"

namespace {

using Seek = std::function<void(PlaybackController&)>;

// long.mp4 shows ten pictures a second.
constexpr qint64 kOnePictureMs = 100;

// Holds the event loop, so that whatever the engine reports meanwhile waits undelivered.
bool WaitWithoutEvents(const std::function<bool()>& condition) {
  const QDeadlineTimer deadline(kPatienceMs);
  while (!condition()) {
    if (deadline.hasExpired()) return false;
    QThread::msleep(5);
  }
  return true;
}

}  // namespace

Q_DECLARE_METATYPE(Seek)

class PlaybackEventsTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    view_ = std::make_unique<VideoView>(nullptr);
    view_->resize(320, 240);
    view_->show();
    QVERIFY(QTest::qWaitForWindowExposed(view_.get()));
    auto engine = std::make_unique<LibVlcEngine>(true);
    // A loaded machine may read a file for seconds; the product's limit would then start it unmeasured.
    engine->SetMeasureTimeLimit(kPatienceMs);
    controller_ = std::make_unique<PlaybackController>(std::move(engine),
                                                       std::make_unique<RecordingPowerActions>(&powerCalls_));
    controller_->ShowVideoIn(view_.get());
  }
  // The engine goes first: its players draw into the view until they are released.
  void cleanup() {
    controller_.reset();
    view_.reset();
  }

  // Nothing here asks the engine for its time: only its events move the state.
  void clockFollowsTheEngine() {
    const PlayerState& state = controller_->State();
    QSignalSpy times(&state, &PlayerState::TimeChanged);
    QSignalSpy positions(&state, &PlayerState::PositionChanged);
    controller_->OpenFile(TestMedia::Path("long.mp4"));
    QTRY_VERIFY_WITH_TIMEOUT(state.TimeMs() >= 1500, kPatienceMs);
    QVERIFY(times.count() >= 3);
    QVERIFY(positions.count() >= 3);
    QVERIFY2(qAbs(state.LengthMs() - 60000) < 100, qPrintable(QString::number(state.LengthMs())));
    // Both come with every tick of the engine's clock, time first.
    QTRY_VERIFY_WITH_TIMEOUT(qAbs(state.Position() * state.LengthMs() - state.TimeMs()) < 50, kPatienceMs);
    QVERIFY(state.ProgressShown());
    QCOMPARE(controller_->Playlist().Length(0), FormatMediaTime(state.LengthMs()));
  }

  void seekShowsItsTargetAtOnce_data() {
    QTest::addColumn<Seek>("seek");
    QTest::addColumn<qint64>("targetMs");
    QTest::newRow("to a time, as the desktop asks")
        << Seek([](PlaybackController& controller) { controller.SeekTo(30000); }) << qint64(30000);
    QTest::newRow("to a place on the bar")
        << Seek([](PlaybackController& controller) { controller.SeekToPercent(75); }) << qint64(45000);
  }
  // Once the target shows, the clock goes on from there: a tick from before the seek, still on its
  // way, never shows. libVLC may land up to a picture early: 44990 ms for 45000.
  void seekShowsItsTargetAtOnce() {
    QFETCH(Seek, seek);
    QFETCH(qint64, targetMs);
    const PlayerState& state = controller_->State();
    controller_->OpenFile(TestMedia::Path("long.mp4"));
    QTRY_VERIFY_WITH_TIMEOUT(state.TimeMs() >= 500 && state.LengthMs() > 0, kPatienceMs);
    const qint64 lastTick = controller_->Engine().Time();
    QVERIFY(WaitWithoutEvents([&] { return controller_->Engine().Time() != lastTick; }));
    QList<qint64> shown;
    connect(&state, &PlayerState::TimeChanged, this, [&] { shown.append(state.TimeMs()); });
    seek(*controller_);
    QCOMPARE(state.TimeMs(), targetMs);
    QVERIFY(qAbs(state.Position() * state.LengthMs() - targetMs) < 100);
    QTRY_VERIFY_WITH_TIMEOUT(state.TimeMs() >= targetMs + 1000, kPatienceMs);
    for (const qint64 time : shown)
      QVERIFY2(time >= targetMs - kOnePictureMs, qPrintable(QString::number(time)));
  }

  // The last tick of the file left behind is on its way when the next file starts: it never shows,
  // while the next file cannot have ticked yet.
  void fileLeftBehindReportsNothing() {
    const PlayerState& state = controller_->State();
    controller_->OpenFile(TestMedia::Path("long.mp4"));
    QTRY_VERIFY_WITH_TIMEOUT(state.TimeMs() >= 500, kPatienceMs);
    const qint64 lastTick = controller_->Engine().Time();
    QVERIFY(WaitWithoutEvents([&] { return controller_->Engine().Time() != lastTick; }));
    controller_->OpenFile(TestMedia::Path("clip.mp4"));
    QCoreApplication::processEvents();
    QCOMPARE(state.TimeMs(), qint64(0));
    QCOMPARE(state.Position(), 0.0f);
  }

  // The size a person sees, as mpv reports it; never a size on the way there.
  void pictureSizeAsShown_data() {
    QTest::addColumn<QString>("clip");
    QTest::addColumn<QSize>("size");
    QTest::newRow("MPEG program stream") << "program.mpg" << QSize(352, 288);
    QTest::newRow("MPEG transport stream") << "transport.ts" << QSize(480, 272);
    QTest::newRow("Ogg Theora") << "theora.ogv" << QSize(400, 224);
    QTest::newRow("turned by 90 degrees") << "turned.mp4" << QSize(720, 1280);
    QTest::newRow("16:9 PAL, MP4") << "anamorphic.mp4" << QSize(1024, 576);
    QTest::newRow("16:9 PAL, MPEG program stream") << "anamorphic.mpg" << QSize(1024, 576);
    QTest::newRow("4:3 NTSC") << "ntsc.mp4" << QSize(720, 540);
  }
  void pictureSizeAsShown() {
    QFETCH(QString, clip);
    QFETCH(QSize, size);
    const PlayerState& state = controller_->State();
    QList<QSize> sizes;
    connect(&state, &PlayerState::VideoSizeChanged, this, [&] { sizes.append(state.VideoSize()); });
    controller_->OpenFile(TestMedia::Path(clip));
    QTRY_VERIFY_WITH_TIMEOUT(!sizes.isEmpty(), kPatienceMs);
    QCOMPARE(sizes.first(), size);
    QVERIFY(state.VideoShown());
  }

  // Another program, here a direct call into the engine, sets the output's volume: the slider's holds.
  void volumeHoldsAgainstOtherSetters() {
    controller_->SetVolume(70);
    controller_->OpenFile(TestMedia::Path("long.mp4"));
    QTRY_VERIFY_WITH_TIMEOUT(controller_->State().TimeMs() >= 500, kPatienceMs);
    QCOMPARE(controller_->Engine().Volume(), 70);
    controller_->Engine().SetVolume(40);
    QTRY_COMPARE_WITH_TIMEOUT(controller_->Engine().Volume(), 70, kPatienceMs);
  }

 private:
  QStringList powerCalls_;
  std::unique_ptr<VideoView> view_;
  std::unique_ptr<PlaybackController> controller_;
};

QTEST_MAIN(PlaybackEventsTest)
#include "PlaybackEventsTest.moc"
