// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// "hh:mm:ss" of a media time in milliseconds, the hours going on past a day ("25:00:00" for a long
// recording) with more digits as needed; a negative time counts as 0.
QString FormatMediaTime(qint64 ms);

// A media time kept inside 0..lengthMs; an unknown length (0 or less) bounds it from below only.
// The engine itself neither refuses nor bounds a time before the start or past the end.
qint64 ClampToMedia(qint64 ms, qint64 lengthMs);

// The nearest integer, a half going to the even neighbour, as the position bar's value is rounded.
int RoundHalfToEven(double value);
