// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QTimer>
#include <optional>

// The volume the user set last, kept for the next run in a settings file ("volume=30"). It is the
// only choice kept: what happens after the last file is chosen anew every run.
class RememberedVolume {
 public:
  static constexpr int kWriteDelayMs = 1000;

  explicit RememberedVolume(const QString& settingsPath);
  ~RememberedVolume();  // a change not yet written is written now

  // 0..100; nothing when no volume was kept, or the file is damaged or not the user's.
  std::optional<int> Read();
  // Written once the volume has rested a moment: a slider drag changes it many times a second.
  void Note(int volume);

 private:
  void WritePending();

  QString settingsPath_;
  int written_ = -1;
  int pending_ = -1;
  QTimer writeDelay_;
};
