// SPDX-License-Identifier: GPL-3.0-or-later
// Prints how long the GUI thread stalls while files are switched, and how soon the first frame
// of each file is shown. Run under an X display: bench/SwitchBench <media folder>.
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cstdio>

#include "app/MainWindow.h"
#include "tests/support/WindowFixture.h"
#include "widgets/VideoView.h"

namespace {

constexpr int kSwitches = 40;
constexpr int kTickMs = 5;

// The longest time a 5 ms timer fired late: what the user would feel as a frozen window.
class StallMeter : public QObject {
 public:
  StallMeter() {
    connect(&timer_, &QTimer::timeout, this, [this] {
      const qint64 now = clock_.elapsed();
      if (last_ >= 0) worst_ = std::max(worst_, now - last_ - kTickMs);
      last_ = now;
    });
    timer_.setTimerType(Qt::PreciseTimer);
    clock_.start();
    timer_.start(kTickMs);
  }
  qint64 TakeWorst() {
    const qint64 worst = worst_;
    worst_ = 0;
    return worst;
  }

 private:
  QTimer timer_;
  QElapsedTimer clock_;
  qint64 last_ = -1;
  qint64 worst_ = 0;
};

void Wait(int ms) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  const QString media = argc > 1 ? argv[1] : ".";
  const QStringList files = {media + "/clip.mp4", media + "/multi.mkv"};
  MainWindow form;
  form.show();
  Wait(500);

  StallMeter stalls;
  QElapsedTimer sinceDrop;
  qint64 firstFrameMs = -1;
  QObject::connect(&form.Controller(), &PlaybackController::VideoOutChanged, [&](int count) {
    if (count > 0 && firstFrameMs < 0) firstFrameMs = sinceDrop.elapsed();
  });

  QList<qint64> dropMs, frameMs, stallMs;
  for (int i = 0; i < kSwitches; ++i) {
    Wait(300 + (i % 7) * 150);  // stop at different moments of playback
    stalls.TakeWorst();
    firstFrameMs = -1;
    sinceDrop.start();
    form.OpenDroppedFiles({files[i % files.size()]});
    dropMs << sinceDrop.elapsed();
    Wait(400);
    frameMs << firstFrameMs;
    stallMs << stalls.TakeWorst();
  }
  auto maxOf = [](const QList<qint64>& values) { return *std::max_element(values.begin(), values.end()); };
  auto median = [](QList<qint64> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
  };
  std::printf("file switches:                 %d (mp4 and Matroska with subtitles, alternating)\n",
              kSwitches);
  std::printf("drop handler on GUI thread:    median %lld ms, max %lld ms\n", median(dropMs), maxOf(dropMs));
  std::printf("longest GUI stall per switch:  median %lld ms, max %lld ms\n", median(stallMs),
              maxOf(stallMs));
  std::printf("start to first video output:   median %lld ms, max %lld ms\n", median(frameMs),
              maxOf(frameMs));
  return 0;
}
