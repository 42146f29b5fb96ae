// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/HandOverReceiver.h"

#include <QDBusMetaType>
#include <QDeadlineTimer>

#include "platform/NativeFileName.h"
#include "playback/PlayerCommands.h"

HandOverReceiver::HandOverReceiver(PlayerCommands& commands, QDBusConnection bus)
    : commands_(commands), bus_(std::move(bus)) {
  RegisterPathListType();
  if (bus_.isConnected())
    registered_ = bus_.registerObject(kHandOverPath, this, QDBusConnection::ExportAllSlots);
}

HandOverReceiver::~HandOverReceiver() {
  if (registered_) bus_.unregisterObject(kHandOverPath);
}

void HandOverReceiver::RegisterPathListType() { qDBusRegisterMetaType<QByteArrayList>(); }

bool HandOverReceiver::Open(const QByteArrayList& paths, const QByteArray& startupId, qlonglong deadlineMs) {
  QDeadlineTimer deadline;
  deadline.setDeadline(deadlineMs);
  if (deadline.hasExpired()) return false;
  QStringList files;
  for (const QByteArray& path : paths) files << NativeFileName::FromBytes(path);
  commands_.OpenFiles(files);
  commands_.Raise(startupId);
  return true;
}
