// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QtGlobal>
#include <optional>

#include "playback/MediaChapter.h"

// Where the chapter keys jump from a time in a file: to the next chapter's start; back to the start
// of the chapter playing, or of the one before within the first kRestartMs of a chapter. libVLC
// settles a jump up to a frame before its target: a time that much before a chapter's start is in
// that chapter. A chapter a file lists at or past its own end starts nowhere in it: it is neither
// offered nor jumped to.
class ChapterJumps {
 public:
  static constexpr qint64 kRestartMs = 3000;
  static constexpr qint64 kLandingMs = 100;

  // Those that start within the file; all of them while its length is unknown (0).
  static QList<MediaChapter> InFile(const QList<MediaChapter>& chapters, qint64 lengthMs);
  // Nothing where there is no such chapter.
  static std::optional<qint64> Next(const QList<MediaChapter>& chapters, qint64 nowMs);
  static std::optional<qint64> Previous(const QList<MediaChapter>& chapters, qint64 nowMs);
};
