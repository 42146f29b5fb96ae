// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/MprisService.h"

#include <QCoreApplication>

#include "desktop/MprisPlayerAdaptor.h"
#include "desktop/MprisRootAdaptor.h"

namespace {
const QString kObjectPath = "/org/mpris/MediaPlayer2";
const QString kPlayerInterface = "org.mpris.MediaPlayer2.Player";
// The commands without arguments, which a bare `dbus-send` sends as signals.
const QStringList kSignalledCommands = {"PlayPause", "Play", "Pause", "Stop", "Next", "Previous"};
}  // namespace

MprisService::MprisService(PlayerState& state, PlayerCommands& commands, QDBusConnection bus)
    : bus_(std::move(bus)) {
  if (!bus_.isConnected()) return;
  new MprisRootAdaptor(this, commands);
  player_ = new MprisPlayerAdaptor(this, state, commands, bus_, kObjectPath);
  objectRegistered_ = bus_.registerObject(kObjectPath, this, QDBusConnection::ExportAdaptors);
  if (!objectRegistered_) return;
  for (const QString& command : kSignalledCommands) {
    bus_.connect({}, kObjectPath, kPlayerInterface, command, this,
                 SLOT(CarryOutSignalledCommand(QDBusMessage)));
  }
  // A second running player must not take the desktop's controls away from the first. The first
  // may own the name already (InstanceHandOver).
  busName_ = kMprisBusName;
  if (bus_.registerService(busName_)) return;
  busName_ = QString("%1.instance%2").arg(kMprisBusName).arg(QCoreApplication::applicationPid());
  if (!bus_.registerService(busName_)) busName_.clear();
}

// Media keys bound to `dbus-send` without --print-reply send the command as a signal: it counts
// as the call would.
void MprisService::CarryOutSignalledCommand(const QDBusMessage& message) {
  QMetaObject::invokeMethod(player_, message.member().toLatin1().constData());
}

MprisService::~MprisService() {
  if (!busName_.isEmpty()) bus_.unregisterService(busName_);
  if (objectRegistered_) bus_.unregisterObject(kObjectPath);
}
