// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QTimer>
#include <functional>
#include <optional>

#include "platform/WriteResult.h"

// The volume the user set last, kept for the next run in a settings file ("volume=30"). It is the
// only choice kept: what happens after the last file is chosen anew every run.
class RememberedVolume {
 public:
  static constexpr int kWriteDelayMs = 1000;
  // Told of a write that failed once the volume had rested, after the log.
  using FailureSink = std::function<void(const WriteResult& result)>;

  explicit RememberedVolume(const QString& settingsPath, FailureSink onFailure = {});
  ~RememberedVolume();  // a change not yet written is written now; a failure then goes to the log only

  // 0..100; nothing when no volume was kept, or the file is damaged or not the user's.
  std::optional<int> Read();
  // Written once the volume has rested a moment: a slider drag changes it many times a second.
  void Note(int volume);

 private:
  WriteResult WritePending();

  QString settingsPath_;
  FailureSink onFailure_;
  int written_ = -1;
  int pending_ = -1;
  QTimer writeDelay_;
};
