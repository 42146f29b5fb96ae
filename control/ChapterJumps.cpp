// SPDX-License-Identifier: GPL-3.0-or-later
#include "control/ChapterJumps.h"

#include <algorithm>
#include <iterator>

QList<MediaChapter> ChapterJumps::InFile(const QList<MediaChapter>& chapters, qint64 lengthMs) {
  if (lengthMs <= 0) return chapters;
  QList<MediaChapter> inFile;
  std::copy_if(chapters.cbegin(), chapters.cend(), std::back_inserter(inFile),
               [lengthMs](const MediaChapter& chapter) { return chapter.startMs < lengthMs; });
  return inFile;
}

// Relies on chapters sorted by start, as the first match wins. With a chapter at 60,000, a jump
// that settled at 59,920 counts as being in it, so the next press moves on.
std::optional<qint64> ChapterJumps::Next(const QList<MediaChapter>& chapters, qint64 nowMs) {
  for (const MediaChapter& chapter : chapters) {
    if (chapter.startMs > nowMs + kLandingMs) return chapter.startMs;
  }
  return std::nullopt;
}

std::optional<qint64> ChapterJumps::Previous(const QList<MediaChapter>& chapters, qint64 nowMs) {
  auto playing = std::find_if(chapters.rbegin(), chapters.rend(), [nowMs](const MediaChapter& chapter) {
    return chapter.startMs <= nowMs + kLandingMs;
  });
  if (playing == chapters.rend()) return std::nullopt;
  // With chapters at 0 and 60,000, a time of 62,000 goes to 0 and 63,000 to 60,000. The first
  // chapter has none before it and restarts.
  if (nowMs - playing->startMs < kRestartMs && std::next(playing) != chapters.rend()) ++playing;
  return playing->startMs;
}
