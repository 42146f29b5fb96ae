// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

#include "playback/EngineBackend.h"

// One line of the audio-track or subtitle submenu, read from the engine's track lists.
struct TrackMenuEntry {
  enum class Kind { Choice, Separator, NoTracks };
  Kind kind = Kind::Choice;
  QString caption;
  int tag = 0;  // subtitle id or audio list position
  bool checked = false;
};

namespace TrackMenuModel {

QList<TrackMenuEntry> SubtitleEntries(const EngineBackend& engine);
QList<TrackMenuEntry> AudioEntries(const EngineBackend& engine);

}  // namespace TrackMenuModel
