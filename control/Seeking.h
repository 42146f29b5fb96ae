// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

#include "control/FrameSteps.h"
#include "playback/EngineBackend.h"
#include "playback/PlayerState.h"

// Moves within the file playing: to a time, by a step, to a share of its length, to the chapter after
// or before, a picture on or back. The state shows where each went at once, not only once the
// engine reports its next time.
class Seeking {
 public:
  Seeking(EngineBackend& engine, PlayerState& state) : engine_(engine), state_(state), frames_(engine) {}

  void To(qint64 ms);
  void By(qint64 stepMs);
  void ToPercent(double percent);
  // Where ChapterJumps says, from the time on show; nothing where there is no such chapter.
  void NextChapter();
  void PreviousChapter();
  // Paused, the picture after or before the one on show.
  void FrameForward();
  void FrameBack();
  // The time of the picture on show.
  qint64 TimeMs() const;

 private:
  double FractionOfLength(qint64 ms) const;
  void ShowTarget(qint64 targetMs) { Show(targetMs, FractionOfLength(targetMs)); }
  void Show(qint64 targetMs, double fraction);

  EngineBackend& engine_;
  PlayerState& state_;
  FrameSteps frames_;
};
