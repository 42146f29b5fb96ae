// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>

#include "control/SubtitleLineTimes.h"
#include "control/SyncDelays.h"
#include "playback/EngineBackend.h"

// How late the subtitles and the sound of the file playing come, as the user shifts them or sets the
// subtitles to a line, each change with a notice. The next file starts with none.
class SyncAdjustments {
  Q_DECLARE_TR_FUNCTIONS(SyncAdjustments)

 public:
  using Tell = std::function<void(const QString& notice)>;

  SyncAdjustments(EngineBackend& engine, const Tell& tell);

  void FileStarting(const QString& path);
  void SubtitleFileAdded(const QString& path) { lines_.SubtitleFileAdded(path); }
  // A delay set while the file was still opening finds the file open only now.
  void FileOpened();
  // The delays the file had when it was left off, set without a notice.
  void Restore(SyncDelays delays);
  SyncDelays Delays() const { return delays_; }

  void ShiftSubtitles(qint64 stepMs);
  void ShiftSound(qint64 stepMs);
  void Clear();
  // The subtitle delay that shows the line after (step 1) or before (step -1) the one on show now.
  void SyncSubtitlesToLine(int step);

 private:
  void Apply();

  EngineBackend& engine_;
  Tell tell_;
  SyncDelays delays_;
  SubtitleLineTimes lines_;
};
