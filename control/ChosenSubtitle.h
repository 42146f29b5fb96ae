// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include "playback/EngineBackend.h"

// Which subtitle track of the file playing is chosen: one of the subtitle files added to it, or one
// of the file's own tracks, told by its place among them.
class ChosenSubtitle {
 public:
  explicit ChosenSubtitle(const EngineBackend& engine) : engine_(engine) {}

  void FileStarting() { filesAdded_.clear(); }
  void SubtitleFileAdded(const QString& path) { filesAdded_ << path; }
  // Empty when the chosen track is none of the added files.
  QString AddedFile() const;
  // 0 for the file's first subtitle track, in the file's order; -1 when none of its own is chosen.
  int TrackOfTheFile() const;

 private:
  // The added file whose track it is; empty for a track of the file's own.
  QString AddedFileOf(const TrackDescription& track) const;

  const EngineBackend& engine_;
  QStringList filesAdded_;
};
