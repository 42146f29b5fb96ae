// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QDBusConnection>
#include <QObject>

class PlayerCommands;

inline const QString kHandOverPath = "/io/github/kinorama/HandOver";
inline const QString kHandOverInterface = "io.github.kinorama.HandOver";

// The running player's side of InstanceHandOver: a launch's files arrive here in one call and open
// as a drop of them on the window does. A launch waits only so long; a call that comes later (the player was
// stopped, or too busy to read it) is refused, as that launch has played the file itself by then.
class HandOverReceiver : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "io.github.kinorama.HandOver")

 public:
  explicit HandOverReceiver(PlayerCommands& commands, QDBusConnection bus = QDBusConnection::sessionBus());
  ~HandOverReceiver() override;
  // Both sides carry the paths as an array of byte arrays ("aay"), which D-Bus knows only once told.
  static void RegisterPathListType();

 public slots:
  // paths: each file's or folder's bytes, as a name need not be UTF-8, in the launch's order;
  // startupId: the launch's, for its feedback and the window's activation (LaunchFeedback);
  // deadlineMs: the launch's deadline on the machine's monotonic clock (QDeadlineTimer's), which
  // every process reads alike. True when the player took them.
  bool Open(const QByteArrayList& paths, const QByteArray& startupId, qlonglong deadlineMs);

 private:
  PlayerCommands& commands_;
  QDBusConnection bus_;
  bool registered_ = false;
};
