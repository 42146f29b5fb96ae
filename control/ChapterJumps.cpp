// SPDX-License-Identifier: GPL-3.0-or-later
#include "control/ChapterJumps.h"

#include <algorithm>
#include <iterator>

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
  if (nowMs - playing->startMs < kRestartMs && std::next(playing) != chapters.rend()) ++playing;
  return playing->startMs;
}
