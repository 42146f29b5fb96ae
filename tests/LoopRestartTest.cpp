// SPDX-License-Identifier: GPL-3.0-or-later
// A looped file restarts without a black picture between its rounds: the last picture stays on the
// screen until the next round's first, as the screen shows it.
#include <QDeadlineTimer>
#include <QSignalSpy>
#include <QtTest>
#include <algorithm>
#include <memory>

#include "app/MainWindow.h"
#include "tests/support/Patience.h"
#include "tests/support/ScreenFacts.h"
#include "tests/support/TestMedia.h"
#include "tests/support/WindowFixture.h"
#include "widgets/VideoView.h"

namespace {

constexpr int kDark = 60;  // far below the clip's grey, far above black

}  // namespace

class LoopRestartTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { form_ = MakeMainWindow(); }
  void cleanup() { form_.reset(); }

  void roundsFollowWithoutBlack() {
    constexpr int kRounds = 3;
    PlaybackController& controller = form_->Controller();
    controller.SetLoop(true);
    const QSignalSpy ends(&controller, &PlaybackController::EndReached);
    controller.OpenFile(TestMedia::Path("grey.mp4"));
    QTRY_VERIFY_WITH_TIMEOUT(CentreBrightness() > kDark, kPatienceMs);

    // Read the screen as often as the event loop turns, until the loop has restarted a few times.
    int darkest = 255;
    const QDeadlineTimer patience(kPatienceMs);
    while (ends.count() < kRounds && !patience.hasExpired()) {
      darkest = std::min(darkest, CentreBrightness());
      QCoreApplication::processEvents();
    }
    QVERIFY(ends.count() >= kRounds);
    QVERIFY2(darkest > kDark, qPrintable(QString("darkest picture: %1").arg(darkest)));
  }

 private:
  int CentreBrightness() const {
    const QImage shot = ScreenFacts::Pixels(Find<VideoView>(*form_, "videoView"));
    return qGray(shot.pixel(shot.width() / 2, shot.height() / 2));
  }

  std::unique_ptr<MainWindow> form_;
};

QTEST_MAIN(LoopRestartTest)
#include "LoopRestartTest.moc"
