// SPDX-License-Identifier: GPL-3.0-or-later
#include "playback/MediaTime.h"

#include <cmath>

namespace {
// Formats, bounds and rounds media times in three independent functions that share no state.
constexpr qint64 kMsPerSecond = 1000;
constexpr qint64 kMsPerMinute = 60 * kMsPerSecond;
constexpr qint64 kMsPerHour = 60 * kMsPerMinute;
}  // namespace

QString FormatMediaTime(qint64 ms) {
  ms = qMax<qint64>(ms, 0);
  const auto twoDigits = [](qint64 number) { return QString::number(number).rightJustified(2, '0'); };
  // Divisions cut rather than round: 3725999 ms gives "01:02:05". Only the hours take no
  // remainder, so they can grow past two digits.
  return twoDigits(ms / kMsPerHour) + ":" + twoDigits(ms / kMsPerMinute % 60) + ":" +
         twoDigits(ms / kMsPerSecond % 60);
}

qint64 ClampToMedia(qint64 ms, qint64 lengthMs) {
  ms = qMax<qint64>(ms, 0);
  return lengthMs > 0 ? qMin(ms, lengthMs) : ms;
}

// nearbyint rounds by the current mode, which nothing here changes from to-nearest-even.
int RoundHalfToEven(double value) { return int(std::nearbyint(value)); }
