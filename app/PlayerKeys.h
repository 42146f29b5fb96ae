// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class FramelessChrome;
class PlaybackController;
class QKeyEvent;

// Which key does what in the player: most call the controller; Esc leaves full screen, F11 and F
// enter and leave it; opening a file and the context menu are asked of the window.
class PlayerKeys : public QObject {
  Q_OBJECT

 public:
  PlayerKeys(PlaybackController& controller, FramelessChrome& chrome, QObject* parent);

  // True when the key was used; modifiers count only where a key names them.
  bool Handle(const QKeyEvent& event);

 signals:
  void OpenFileRequested();
  void ContextMenuRequested();

 private:
  bool HandleKey(int key);
  bool LeaveFullScreen();

  PlaybackController& controller_;
  FramelessChrome& chrome_;
};
