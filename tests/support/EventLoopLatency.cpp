// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/EventLoopLatency.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

namespace EventLoopLatency {

int Measure() {
  QElapsedTimer clock;
  clock.start();
  bool fired = false;
  QTimer::singleShot(0, [&] { fired = true; });
  while (!fired) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  return int(clock.elapsed());
}

}  // namespace EventLoopLatency
