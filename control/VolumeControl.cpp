// SPDX-License-Identifier: GPL-3.0-or-later
#include "control/VolumeControl.h"

#include <algorithm>
#include <utility>

VolumeControl::VolumeControl(EngineBackend& engine, PlayerState& state, const QString& settingsPath,
                             Tell tell)
    : engine_(engine),
      state_(state),
      tell_(std::move(tell)),
      remembered_(settingsPath, [this](const WriteResult& result) {
        if (const std::optional<QString> text = writeNotice_.TextFor(result)) tell_(*text);
      }) {
  state_.SetVolume(remembered_.Read().value_or(kInitialVolume));
}

// The slider, showing the muted volume, sets that 0 once more: the muting goes on, and the volume
// kept for the next run stays the one to come back to.
void VolumeControl::Set(int volume) {
  if (volume != state_.Volume()) unmutedVolume_.reset();
  Apply(volume);
  if (!unmutedVolume_) remembered_.Note(volume);
}

void VolumeControl::Apply(int volume) {
  state_.SetVolume(volume);
  engine_.SetVolume(volume);
}

void VolumeControl::ChangeBy(int step) {
  Set(std::clamp(state_.Volume() + step, 0, kMaximumVolume));
  tell_(tr("Lautstärke %1 %").arg(state_.Volume()));
}

void VolumeControl::ToggleMute() {
  if (unmutedVolume_) {
    Apply(*std::exchange(unmutedVolume_, std::nullopt));
    tell_(tr("Ton an"));
  } else {
    unmutedVolume_ = state_.Volume();
    Apply(0);
    tell_(tr("Ton aus"));
  }
}

// The slider's volume holds, also against a mixer or a sound server that set the output's own.
void VolumeControl::Hold(int engineVolume) {
  if (engineVolume != state_.Volume()) engine_.SetVolume(state_.Volume());
}
