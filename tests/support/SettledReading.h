// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTest>

#include "tests/support/Patience.h"

// A reading once it has come out the same so many times in a row, read between the event loop's
// turns; -1 if it never settles.
template <typename Read>
int SettledReading(Read read, int sameReadings) {
  int reading = read();
  int same = 0;
  const bool settled = QTest::qWaitFor(
      [&] {
        const int now = read();
        same = now == reading ? same + 1 : 0;
        reading = now;
        return same >= sameReadings;
      },
      kPatienceMs);
  return settled ? reading : -1;
}
