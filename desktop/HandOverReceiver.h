// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QDBusConnection>
#include <QList>
#include <QObject>
#include <QStringList>

class PlayerCommands;

inline const QString kHandOverPath = "/io/github/kinorama/HandOver";
inline const QString kHandOverInterface = "io.github.kinorama.HandOver";

// The running player's side of InstanceHandOver: a launch's files arrive here in one call and open
// as a drop of them on the window does. A launch waits only so long; a call that comes later (the
// player was stopped, or too busy to read it) is refused, as that launch has played the files
// itself by then. Made as soon as this process owns the player's name, before the window: launches
// just after it then queue their calls in the order they were made, instead of being turned away
// and trying again in whatever order their retries meet the player.
class HandOverReceiver : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "io.github.kinorama.HandOver")

 public:
  explicit HandOverReceiver(QDBusConnection bus = QDBusConnection::sessionBus());
  ~HandOverReceiver() override;
  // Both sides carry the paths as an array of byte arrays ("aay"), which D-Bus knows only once told.
  static void RegisterPathListType();

  // Files taken before there was a player to give them to open now, in the order they came; later
  // ones open at once.
  void Serve(PlayerCommands& commands);

 public slots:
  // paths: each file's or folder's bytes, as a name need not be UTF-8, in the launch's order;
  // startupId: the launch's, for its feedback and the window's activation (LaunchFeedback);
  // deadlineMs: the launch's deadline on the machine's monotonic clock (QDeadlineTimer's), which
  // every process reads alike. True when the player took them.
  bool Open(const QByteArrayList& paths, const QByteArray& startupId, qlonglong deadlineMs);

 private:
  struct HandOver {
    QStringList files;
    QByteArray startupId;
  };
  void Carry(const HandOver& handOver);

  PlayerCommands* commands_ = nullptr;
  QList<HandOver> waiting_;
  QDBusConnection bus_;
  bool registered_ = false;
};
