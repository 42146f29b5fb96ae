// SPDX-License-Identifier: GPL-3.0-or-later
#include "control/SyncAdjustments.h"

#include <optional>
#include <utility>

#include "control/SubtitleCueTimes.h"
#include "platform/FileBytes.h"
#include "playback/PathText.h"

SyncAdjustments::SyncAdjustments(EngineBackend& engine, Tell tell)
    : engine_(engine), tell_(std::move(tell)) {}

void SyncAdjustments::FileStarting() {
  delays_ = {};
  subtitleFilesAdded_.clear();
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

// Only a subtitle file tells the lines' times; the engine's own tracks do not.
void SyncAdjustments::SyncSubtitlesToLine(int step) {
  constexpr qint64 kMaxSubtitleFileBytes = 16 * 1024 * 1024;
  if (!engine_.HasPlayer()) return;
  const QString file = ChosenSubtitleFile();
  const std::optional<QByteArray> text =
      file.isEmpty() ? std::nullopt : FileBytes::Read(file, kMaxSubtitleFileBytes);
  if (!text) return tell_(tr("Zeiten der Untertitel-Zeilen unbekannt: nur bei Untertitel-Dateien"));
  const std::optional<qint64> delay = SubtitleCueTimes::DelayToShowLine(
      SubtitleCueTimes::Starts(*text), engine_.Time(), delays_.subtitleMs, step);
  if (!delay)
    return tell_(step > 0 ? tr("Keine Untertitel-Zeile danach") : tr("Keine Untertitel-Zeile davor"));
  ShiftSubtitles(*delay - delays_.subtitleMs);
}

// The engine names a subtitle file's track by the file's name.
QString SyncAdjustments::ChosenSubtitleFile() const {
  const int chosen = engine_.CurrentSubtitle();
  for (const TrackDescription& track : engine_.SubtitleList()) {
    if (track.id != chosen) continue;
    for (const QString& path : subtitleFilesAdded_) {
      if (PathText::FileNamePart(path) == track.name) return path;
    }
  }
  return {};
}
