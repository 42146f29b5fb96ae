// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// What the desktop's media controls may ask of the player, carried out as the window's own
// buttons, rows and menu items would. The playback controller implements it.
class PlayerCommands {
 public:
  // The slowest and the fastest speed the player offers.
  static constexpr double kMinimumRate = 0.5;
  static constexpr double kMaximumRate = 2.0;

  virtual ~PlayerCommands() = default;

  virtual void TogglePlayPause() = 0;  // only while playing or paused
  virtual void StopPlayback() = 0;
  virtual void StartRow(int row) = 0;  // as a double click on the row; rows outside the list are ignored
  // As StartRow, but from the file's beginning, wherever it was left off.
  virtual void StartRowFromBeginning(int row) = 0;
  virtual void Next() = 0;  // the row after the current one; after the last, the first when looping
  virtual void Previous() = 0;
  virtual void SeekTo(qint64 ms) = 0;
  virtual qint64 PlaybackTimeMs() const = 0;       // inside the file; paused, the picture's on show
  virtual void OpenFile(const QString& path) = 0;  // as a drop on the window
  // As a drop of them all on the window: the first plays, all are listed in their order.
  virtual void OpenFiles(const QStringList& paths) = 0;
  virtual void SetVolume(int volume) = 0;  // 0..100, as the slider
  virtual void SetLoop(bool loop) = 0;     // as the menu item "Loop (Liste Wiederholen)"
  virtual void Quit() = 0;
  // startupId: the launch whose file this player took (its feedback ends), or empty.
  virtual void Raise(const QByteArray& startupId) = 0;
  virtual void SetRate(double rate) = 0;  // the speed, 1 = normal; kept inside what the player offers
};
