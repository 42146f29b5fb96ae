// SPDX-License-Identifier: GPL-3.0-or-later
#include "control/ChosenSubtitle.h"

#include "playback/PathText.h"

QString ChosenSubtitle::AddedFile() const {
  const int chosen = engine_.CurrentSubtitle();
  for (const TrackDescription& track : engine_.SubtitleList()) {
    if (track.id == chosen) return AddedFileOf(track);
  }
  return {};
}

// The engine lists the file's own subtitle tracks in the file's order, before or among the added
// files' tracks, after its entry for none.
int ChosenSubtitle::TrackOfTheFile() const {
  const int chosen = engine_.CurrentSubtitle();
  if (chosen < 0) return -1;
  int index = 0;
  for (const TrackDescription& track : engine_.SubtitleList()) {
    if (track.id < 0 || !AddedFileOf(track).isEmpty()) continue;
    if (track.id == chosen) return index;
    ++index;
  }
  return -1;
}

// The engine names a subtitle file's track by the file's name.
QString ChosenSubtitle::AddedFileOf(const TrackDescription& track) const {
  for (const QString& path : filesAdded_) {
    if (PathText::FileNamePart(path) == track.name) return path;
  }
  return {};
}
