// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/PostedEvents.h"

#include <QObject>
#include <QTest>

#include "tests/support/Patience.h"

bool PostedEvents::Delivered() {
  QObject receiver;
  bool delivered = false;
  QMetaObject::invokeMethod(
      &receiver, [&delivered] { delivered = true; }, Qt::QueuedConnection);
  return QTest::qWaitFor([&delivered] { return delivered; }, kPatienceMs);
}
