// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/HandOverReceiver.h"

#include <QDeadlineTimer>

#include "platform/NativeFileName.h"
#include "playback/PlayerCommands.h"

// Puts the object on the bus and passes an incoming call on to the player's commands: the file
// first, then the raise. Without a connection registered_ stays false, and the destructor has
// nothing to take back.
HandOverReceiver::HandOverReceiver(PlayerCommands& commands, QDBusConnection bus)
    : commands_(commands), bus_(std::move(bus)) {
  if (bus_.isConnected())
    registered_ = bus_.registerObject(kHandOverPath, this, QDBusConnection::ExportAllSlots);
}

HandOverReceiver::~HandOverReceiver() {
  if (registered_) bus_.unregisterObject(kHandOverPath);
}

bool HandOverReceiver::Open(const QByteArray& path, const QByteArray& startupId, qlonglong deadlineMs) {
  QDeadlineTimer deadline;
  // An absolute time in milliseconds, not a span from now.
  deadline.setDeadline(deadlineMs);
  if (deadline.hasExpired()) return false;
  commands_.OpenFile(NativeFileName::FromBytes(path));
  commands_.Raise(startupId);
  return true;
}
