// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>
#include <optional>

#include "playback/EngineBackend.h"

// Paused, the picture after or before the one on show. libVLC's clock stands still while it steps,
// so where the picture shown starts is counted in pictures from the time on show.
class FrameSteps {
 public:
  explicit FrameSteps(EngineBackend& engine) : engine_(engine) {}

  // Where the picture stepped to starts; nothing when not paused.
  std::optional<qint64> Forward(qint64 shownMs);
  std::optional<qint64> Back(qint64 shownMs);

 private:
  qint64 FrameDurationMs() const;

  EngineBackend& engine_;
};
