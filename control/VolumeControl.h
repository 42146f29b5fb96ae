// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QString>
#include <functional>
#include <optional>

#include "control/FailedWriteNotice.h"
#include "control/RememberedVolume.h"
#include "playback/EngineBackend.h"
#include "playback/PlayerState.h"

// The volume the state shows and the engine plays at: set by the slider, stepped and muted by the
// keys (each with a notice), held against anything else that sets the output's own, and kept for
// the next run.
class VolumeControl {
  Q_DECLARE_TR_FUNCTIONS(VolumeControl)

 public:
  static constexpr int kInitialVolume = 100;
  static constexpr int kMaximumVolume = 100;
  using Tell = std::function<void(const QString& notice)>;

  // The state starts at the volume kept in settingsPath, or the initial one.
  VolumeControl(EngineBackend& engine, PlayerState& state, const QString& settingsPath, Tell tell);

  // Any volume set, but the 0 that shows muting, ends the muting.
  void Set(int volume);
  // A step within 0..100.
  void ChangeBy(int step);
  // Shows a volume of 0 and keeps the one to come back to, also for the next run.
  void ToggleMute();
  // The engine reports the output's volume.
  void Hold(int engineVolume);
  // A new player starts at the engine's default.
  void ApplyToPlayer() { engine_.SetVolume(state_.Volume()); }

 private:
  void Apply(int volume);

  EngineBackend& engine_;
  PlayerState& state_;
  Tell tell_;
  FailedWriteNotice writeNotice_{tr("Lautstärke nicht gespeichert")};
  RememberedVolume remembered_;
  std::optional<int> unmutedVolume_;  // while muted, the volume to come back to
};
