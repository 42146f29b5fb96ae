// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

#include "playback/EngineBackend.h"
#include "playback/PlayerCommands.h"
#include "playback/PlayerState.h"

// The speed of playback, which the state shows, in the steps the keys go through; the sound keeps its
// pitch at every one.
class SpeedSteps {
 public:
  static constexpr std::array kRateSteps{PlayerCommands::kMinimumRate, 0.75, 1.0, 1.25, 1.5,
                                         PlayerCommands::kMaximumRate};

  SpeedSteps(EngineBackend& engine, PlayerState& state) : engine_(engine), state_(state) {}

  // Any speed within the bounds, also one between the steps.
  void Set(double rate);
  void Faster();  // the next step up from the speed now, if any
  void Slower();

 private:
  EngineBackend& engine_;
  PlayerState& state_;
};
