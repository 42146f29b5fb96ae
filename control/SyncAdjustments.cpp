// SPDX-License-Identifier: GPL-3.0-or-later
#include "control/SyncAdjustments.h"

#include <optional>
#include <utility>

#include "control/SubtitleCueTimes.h"

// Holds one pair of delays and passes it on to the engine whenever it changes during playback.
// Starting a file zeroes the pair without telling the engine; once the file is open, a pair set
// meanwhile is sent again. Shifts add to the pair, and syncing to a line ends in such a shift.
SyncAdjustments::SyncAdjustments(EngineBackend& engine, const Tell& tell)
    : engine_(engine), tell_(tell), lines_(engine, tell) {}

void SyncAdjustments::FileStarting(const QString& path) {
  delays_ = {};
  lines_.FileStarting(path);
}

void SyncAdjustments::FileOpened() {
  if (!delays_.IsNone()) Apply();
}

void SyncAdjustments::Restore(SyncDelays delays) {
  delays_ = delays;
  Apply();
}

void SyncAdjustments::ShiftSubtitles(qint64 stepMs) {
  if (!engine_.HasPlayer()) return;
  // The engine gets the total, not the step: 300 and then -100 sets 200.
  delays_.subtitleMs += stepMs;
  engine_.SetSubtitleDelay(delays_.subtitleMs);
  tell_(delays_.SubtitleNotice());
}

void SyncAdjustments::ShiftSound(qint64 stepMs) {
  if (!engine_.HasPlayer()) return;
  delays_.soundMs += stepMs;
  engine_.SetAudioDelay(delays_.soundMs);
  tell_(delays_.SoundNotice());
}

void SyncAdjustments::Clear() {
  if (!engine_.HasPlayer()) return;
  delays_ = {};
  Apply();
  tell_(tr("Untertitel- und Ton-Versatz: %1").arg(SyncDelays::Seconds(0)));
}

void SyncAdjustments::Apply() {
  engine_.SetSubtitleDelay(delays_.subtitleMs);
  engine_.SetAudioDelay(delays_.soundMs);
}

// The line starts at the moment it was asked for, also when its times come only later.
void SyncAdjustments::SyncSubtitlesToLine(int step) {
  if (!engine_.HasPlayer()) return;
  const qint64 askedAtMs = engine_.Time();
  lines_.WithStarts([this, step, askedAtMs](const QList<qint64>& starts) {
    const std::optional<qint64> delay =
        SubtitleCueTimes::DelayToShowLine(starts, askedAtMs, delays_.subtitleMs, step);
    if (!delay)
      return tell_(step > 0 ? tr("Keine Untertitel-Zeile danach") : tr("Keine Untertitel-Zeile davor"));
    // Only the difference is added, so the total ends at the delay found: from 500 to -2500 the
    // step is -3000. delays_ is read when the times arrive, so shifts made while waiting are
    // included.
    ShiftSubtitles(*delay - delays_.subtitleMs);
  });
}
