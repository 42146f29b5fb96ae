#pragma once

#include <QString>

// "hh:mm:ss" of a media time in milliseconds; whole days are dropped and a negative time counts as 0.
QString FormatMediaTime(qint64 ms);

// The nearest integer, a half going to the even neighbour, as the position bar's value is rounded.
int RoundHalfToEven(double value);
