// SPDX-License-Identifier: GPL-3.0-or-later
#include "control/FrameSteps.h"

#include <algorithm>

#include "playback/MediaTime.h"

std::optional<qint64> FrameSteps::Forward(qint64 shownMs) {
  if (engine_.State() != EngineState::Paused) return std::nullopt;
  engine_.ShowNextFrame();
  return ClampToMedia(shownMs + FrameDurationMs(), engine_.Length());
}

// Paused, libVLC shows the last picture that starts before the time it is given: half a picture
// into the one wanted lands on it.
std::optional<qint64> FrameSteps::Back(qint64 shownMs) {
  if (engine_.State() != EngineState::Paused) return std::nullopt;
  const qint64 frame = FrameDurationMs();
  const qint64 target = std::max<qint64>(shownMs - frame, 0);
  engine_.SetTime(target + frame / 2);
  return target;
}

// A file that does not tell its frame rate steps as one at 25 pictures a second would.
qint64 FrameSteps::FrameDurationMs() const {
  constexpr qint64 kCommonFrameMs = 40;
  const qint64 frame = engine_.FrameDurationMs();
  return frame > 0 ? frame : kCommonFrameMs;
}
