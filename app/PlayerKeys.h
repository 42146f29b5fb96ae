// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>

class FramelessChrome;
class PlaybackController;
class QKeyEvent;

// Which key does what in the player: most call the controller; Esc leaves full screen, F11 and F
// enter and leave it; opening a file, the context menu and the keys page are asked of the window. The
// same table names every key and mouse action for the keys page, so the page always tells what the
// keys do.
class PlayerKeys : public QObject {
  Q_OBJECT

 public:
  enum class Group { Playback, Jumps, PictureAndSound, Window, List };
  // One line of the keys page: its keys (none for a mouse action), their names or the mouse action's
  // words, and what they do.
  struct Line {
    Group group;
    QList<QKeyCombination> combinations;
    QString keys;
    QString action;
  };

  PlayerKeys(PlaybackController& controller, FramelessChrome& chrome, QObject* parent);

  // True when the key was used; modifiers count only where a key names them.
  bool Handle(const QKeyEvent& event);

  // Every key and mouse action in the table's order, keys doing the same on one line.
  static QList<Line> Lines();
  static QString GroupName(Group group);

 signals:
  void OpenFileRequested();
  void ContextMenuRequested();
  void KeysPageRequested();

 private:
  PlaybackController& controller_;
  FramelessChrome& chrome_;
};
