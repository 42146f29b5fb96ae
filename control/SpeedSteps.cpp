// SPDX-License-Identifier: GPL-3.0-or-later
#include "control/SpeedSteps.h"

#include <algorithm>
#include <iterator>

// Clamps a rate, then gives it to the engine and the state; stepping searches the ascending step
// table from the state's rate.
void SpeedSteps::Set(double rate) {
  const double bounded = std::clamp(rate, PlayerCommands::kMinimumRate, PlayerCommands::kMaximumRate);
  engine_.SetRate(float(bounded));
  state_.SetRate(bounded);
}

void SpeedSteps::Faster() {
  const auto faster = std::upper_bound(kRateSteps.cbegin(), kRateSteps.cend(), state_.Rate());
  if (faster != kRateSteps.cend()) Set(*faster);
}

void SpeedSteps::Slower() {
  // From 1.1, lower_bound finds 1.25, so 1.0 is set.
  const auto notSlower = std::lower_bound(kRateSteps.cbegin(), kRateSteps.cend(), state_.Rate());
  if (notSlower != kRateSteps.cbegin()) Set(*std::prev(notSlower));
}
