// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QString>

// The name of the first running player; any further one adds ".instance<pid>".
inline const QString kMprisBusName = "org.mpris.MediaPlayer2.kinorama";

class MprisPlayerAdaptor;
class PlayerCommands;
class PlayerState;

// The player as an MPRIS media player on the session bus, so that media keys, desktop widgets
// and playerctl reach it. Without a bus it does nothing.
class MprisService : public QObject {
  Q_OBJECT

 public:
  MprisService(PlayerState& state, PlayerCommands& commands,
               QDBusConnection bus = QDBusConnection::sessionBus());
  ~MprisService() override;

 private slots:
  void CarryOutSignalledCommand(const QDBusMessage& message);

 private:
  QDBusConnection bus_;
  MprisPlayerAdaptor* player_ = nullptr;
  QString busName_;
  bool objectRegistered_ = false;
};
