// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class BottomBar;
class PlayerState;
class TopBar;

// What the bars read out of the player's state, kept up with each change: the time, the length and a
// speed other than the normal one, the position and its chapter marks, the picture's size, and
// whether the file plays or is paused.
class BarReadouts : public QObject {
  Q_OBJECT

 public:
  BarReadouts(const PlayerState& state, TopBar& topBar, BottomBar& bottomBar, QObject* parent);

 private:
  void ShowTime();
  void ShowPosition();
  void ShowChapterMarks();
  void ShowVideoSize();
  void ShowPlaybackState();

  const PlayerState& state_;
  TopBar& topBar_;
  BottomBar& bottomBar_;
};
