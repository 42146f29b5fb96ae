// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/EventLoopLatency.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <algorithm>

namespace EventLoopLatency {

namespace {

// Nanoseconds this thread has waited in the scheduler's queue; 0 where the kernel does not say.
qint64 WaitedForCoreNs() {
  QFile schedstat("/proc/thread-self/schedstat");
  if (!schedstat.open(QIODevice::ReadOnly)) return 0;
  return schedstat.readAll().split(' ').value(1).toLongLong();
}

}  // namespace

int Measure() {
  QElapsedTimer clock;
  clock.start();
  const qint64 waitedBeforeNs = WaitedForCoreNs();
  bool fired = false;
  QTimer::singleShot(0, [&] { fired = true; });
  while (!fired) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  const qint64 waitedNs = WaitedForCoreNs() - waitedBeforeNs;
  return int(std::max<qint64>(clock.nsecsElapsed() - waitedNs, 0) / 1'000'000);
}

}  // namespace EventLoopLatency
