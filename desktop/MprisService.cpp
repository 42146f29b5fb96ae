// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/MprisService.h"

#include <QCoreApplication>

#include "desktop/MprisPlayerAdaptor.h"
#include "desktop/MprisRootAdaptor.h"

namespace {
const QString kObjectPath = "/org/mpris/MediaPlayer2";
}  // namespace

MprisService::MprisService(PlayerState& state, PlayerCommands& commands, QDBusConnection bus)
    : bus_(std::move(bus)) {
  if (!bus_.isConnected()) return;
  new MprisRootAdaptor(this, commands);
  new MprisPlayerAdaptor(this, state, commands, bus_, kObjectPath);
  objectRegistered_ = bus_.registerObject(kObjectPath, this, QDBusConnection::ExportAdaptors);
  if (!objectRegistered_) return;
  // A second running player must not take the desktop's controls away from the first. The first
  // may own the name already (InstanceHandOver).
  busName_ = kMprisBusName;
  if (bus_.registerService(busName_)) return;
  busName_ = QString("%1.instance%2").arg(kMprisBusName).arg(QCoreApplication::applicationPid());
  if (!bus_.registerService(busName_)) busName_.clear();
}

MprisService::~MprisService() {
  if (!busName_.isEmpty()) bus_.unregisterService(busName_);
  if (objectRegistered_) bus_.unregisterObject(kObjectPath);
}
