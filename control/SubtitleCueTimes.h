// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QtGlobal>
#include <optional>

// When the lines of a text subtitle file (SubRip, WebVTT, SubStation Alpha) start, and the delay that
// shows a chosen line now.
namespace SubtitleCueTimes {

// The start of every line, in ms, in order and each time once; none for what no line reads from.
QList<qint64> Starts(const QByteArray& text);

// The delay at which the line `step` lines after (before, when negative) the one on show at timeMs,
// under the delay delayMs, starts at timeMs; nothing where there is no such line. Before the first
// line, the first is the one after.
std::optional<qint64> DelayToShowLine(const QList<qint64>& starts, qint64 timeMs, qint64 delayMs, int step);

}  // namespace SubtitleCueTimes
