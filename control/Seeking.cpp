// SPDX-License-Identifier: GPL-3.0-or-later
#include "control/Seeking.h"

#include <algorithm>
#include <optional>

#include "control/ChapterJumps.h"
#include "playback/MediaTime.h"

void Seeking::To(qint64 ms) {
  engine_.SetTime(ms);
  ShowTarget(ms);
}

// libVLC takes a time before the start or past the end as it is and then reports times outside the file.
void Seeking::By(qint64 stepMs) {
  const qint64 target = ClampToMedia(TimeMs() + stepMs, engine_.Length());
  engine_.SetTime(target);
  ShowTarget(target);
}

void Seeking::ToPercent(double percent) {
  engine_.SetPositionPercent(percent);
  Show(qint64(percent / 100 * double(engine_.Length())), percent / 100);
}

// From the time on show, which a jump sets at once: a second press goes on from the first one's target.
void Seeking::NextChapter() {
  if (const std::optional<qint64> target = ChapterJumps::Next(state_.Chapters(), state_.TimeMs()))
    To(*target);
}

void Seeking::PreviousChapter() {
  if (const std::optional<qint64> target = ChapterJumps::Previous(state_.Chapters(), state_.TimeMs()))
    To(*target);
}

void Seeking::FrameForward() {
  if (const std::optional<qint64> target = frames_.Forward(state_.TimeMs())) ShowTarget(*target);
}

void Seeking::FrameBack() {
  if (const std::optional<qint64> target = frames_.Back(state_.TimeMs())) ShowTarget(*target);
}

// Paused, libVLC's clock after a seek or a step is the key frame's it decoded from: the picture on
// show is where the seek or the step went.
qint64 Seeking::TimeMs() const {
  if (state_.State() == PlayerState::Playback::Paused) return state_.TimeMs();
  return ClampToMedia(engine_.Time(), engine_.Length());
}

double Seeking::FractionOfLength(qint64 ms) const {
  const qint64 length = engine_.Length();
  return length > 0 ? double(ms) / double(length) : 0;
}

void Seeking::Show(qint64 targetMs, double fraction) {
  state_.SetTime(ClampToMedia(targetMs, state_.LengthMs()));
  state_.SetPosition(float(std::clamp(fraction, 0.0, 1.0)));
  state_.ReportSeek(targetMs);
}
