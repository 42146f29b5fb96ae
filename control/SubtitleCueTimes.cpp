// SPDX-License-Identifier: GPL-3.0-or-later
#include "control/SubtitleCueTimes.h"

#include <QRegularExpression>
#include <QString>
#include <algorithm>

namespace {

// "00:01:02,345" (SubRip), "01:02.345" (WebVTT without hours), "0:01:02.34" (SubStation, hundredths).
std::optional<qint64> TimeOf(const QString& text) {
  static const QRegularExpression kTime(R"(^\s*(?:(\d+):)?(\d{1,2}):(\d{2})[,.](\d{1,3}))");
  const QRegularExpressionMatch match = kTime.match(text);
  if (!match.hasMatch()) return std::nullopt;
  QString fraction = match.captured(4);
  // Digits after the point are a fraction, not a count of ms: "34" is padded to "340", so
  // "0:01:02.34" gives 62340. Without hours, the first group is empty and counts as 0.
  fraction = fraction.leftJustified(3, '0');
  return ((match.captured(1).toLongLong() * 60 + match.captured(2).toLongLong()) * 60 +
          match.captured(3).toLongLong()) *
             1000 +
         fraction.toLongLong();
}

// A line's start as its file writes it: before the arrow, or the second field of a dialogue line.
std::optional<qint64> StartOn(const QString& line) {
  const qsizetype arrow = line.indexOf("-->");
  // An arrow at the very start has no time before it, so such a line is passed over.
  if (arrow > 0) return TimeOf(line.left(arrow));
  if (line.startsWith("Dialogue:")) return TimeOf(line.section(',', 1, 1));
  return std::nullopt;
}

}  // namespace

namespace SubtitleCueTimes {

QList<qint64> Starts(const QByteArray& text) {
  QList<qint64> starts;
  for (const QByteArray& line : text.split('\n')) {
    if (const std::optional<qint64> start = StartOn(QString::fromUtf8(line))) starts << *start;
  }
  std::sort(starts.begin(), starts.end());
  // unique only drops equal neighbours, so it needs the sort before it, as does the binary search
  // in DelayToShowLine.
  starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
  return starts;
}

std::optional<qint64> DelayToShowLine(const QList<qint64>& starts, qint64 timeMs, qint64 delayMs, int step) {
  const auto shownAfter = std::upper_bound(starts.cbegin(), starts.cend(), timeMs - delayMs);
  const qsizetype onShow = (shownAfter - starts.cbegin()) - 1;  // -1 before the first line
  const qsizetype wanted = onShow + step;
  if (wanted < 0 || wanted >= starts.size()) return std::nullopt;
  return timeMs - starts[wanted];
}

}  // namespace SubtitleCueTimes
