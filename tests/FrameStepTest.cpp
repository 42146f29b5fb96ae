// SPDX-License-Identifier: GPL-3.0-or-later
// Paused, "." and "," step through the real engine's pictures as the screen shows them: each
// picture of the clip is as bright as its number.
#include <QtTest>
#include <memory>

#include "app/MainWindow.h"
#include "tests/support/Patience.h"
#include "tests/support/ScreenFacts.h"
#include "tests/support/SettledReading.h"
#include "tests/support/TestMedia.h"
#include "tests/support/WindowFixture.h"
#include "widgets/VideoView.h"

namespace {

constexpr int kBrightnessStep = 4;  // of tests/make_media.sh's frames.mp4
constexpr int kPicturesRound = 64;

// How many pictures `to` lies after `from`, negative before, on the clip's round of numbers.
int PicturesBetween(int from, int to) {
  const int ahead = (to - from + kPicturesRound) % kPicturesRound;
  return ahead < kPicturesRound / 2 ? ahead : ahead - kPicturesRound;
}

}  // namespace

class FrameStepTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { form_ = MakeMainWindow(); }
  void cleanupTestCase() { form_.reset(); }

  void stepsOnePictureEachWay() {
    PlaybackController& controller = form_->Controller();
    controller.OpenFile(TestMedia::Path("frames.mp4"));
    QTRY_VERIFY_WITH_TIMEOUT(controller.State().VideoShown(), kPatienceMs);
    Press(Qt::Key_Space);
    QTRY_COMPARE_WITH_TIMEOUT(controller.State().State(), PlayerState::Playback::Paused, kPatienceMs);
    const int paused = SettledPicture();

    Press(Qt::Key_Period);
    QTRY_COMPARE_WITH_TIMEOUT(PicturesBetween(paused, ShownPicture()), 1, kPatienceMs);
    Press(Qt::Key_Period);
    QTRY_COMPARE_WITH_TIMEOUT(PicturesBetween(paused, ShownPicture()), 2, kPatienceMs);

    // libVLC's clock lags the picture at a pause: the first step back may go a few pictures further.
    Press(Qt::Key_Comma);
    QTRY_VERIFY_WITH_TIMEOUT(PicturesBetween(paused, ShownPicture()) < 2, kPatienceMs);
    const int back = SettledPicture();
    const qint64 backTime = controller.State().TimeMs();
    Press(Qt::Key_Comma);
    QTRY_COMPARE_WITH_TIMEOUT(PicturesBetween(back, ShownPicture()), -1, kPatienceMs);
    QCOMPARE(controller.State().TimeMs(), backTime - 40);
    QCOMPARE(controller.State().State(), PlayerState::Playback::Paused);
  }

  // Playing, the keys mean nothing: the picture moves on by itself.
  void playingIgnoresSteps() {
    PlaybackController& controller = form_->Controller();
    Press(Qt::Key_Space);
    QTRY_COMPARE_WITH_TIMEOUT(controller.State().State(), PlayerState::Playback::Playing, kPatienceMs);
    const qint64 before = controller.State().TimeMs();
    Press(Qt::Key_Comma);
    QVERIFY(controller.State().TimeMs() >= before);
  }

 private:
  void Press(Qt::Key key) { QTest::keyClick(form_->windowHandle(), key); }

  int ShownPicture() const {
    const QImage shot = ScreenFacts::Pixels(Find<VideoView>(*form_, "videoView"));
    const int brightness = qGray(shot.pixel(shot.width() / 2, shot.height() * 3 / 4));
    return (brightness + kBrightnessStep / 2) / kBrightnessStep % kPicturesRound;
  }

  // Once the last picture the decoder had on its way has reached the screen.
  int SettledPicture() const {
    constexpr int kSameReadings = 10;
    return SettledReading([this] { return ShownPicture(); }, kSameReadings);
  }

  std::unique_ptr<MainWindow> form_;
};

QTEST_MAIN(FrameStepTest)
#include "FrameStepTest.moc"
