// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

#include "playback/EngineBackend.h"

// Which player raised an event, and after which of its seeks.
struct EventOrigin {
  int generation = 0;
  int seeks = 0;
};

// What a player's libVLC callbacks reach in the engine. ReportStop runs on libVLC's thread at once;
// the others are queued to the engine's thread.
class PlayerEventTarget {
 public:
  virtual void ReportStop() = 0;
  virtual void Forward(EventOrigin origin, EngineEvent event, qint64 value) = 0;
  virtual void NameAddedSubtitle(int generation, int id) = 0;
  virtual void StartMeasured(int generation) = 0;

 protected:
  ~PlayerEventTarget() = default;
};
