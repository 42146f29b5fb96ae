// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/HandOverReceiver.h"

#include <QDBusMetaType>
#include <QDeadlineTimer>
#include <utility>

#include "platform/NativeFileName.h"
#include "playback/PlayerCommands.h"

// Takes files over D-Bus and gives them to the player's commands, or queues them until Serve
// supplies those. Serve sets the commands before emptying the queue, and later calls skip it. The
// object path is given up at the end only if registering it worked.
HandOverReceiver::HandOverReceiver(QDBusConnection bus) : bus_(std::move(bus)) {
  RegisterPathListType();
  if (bus_.isConnected())
    registered_ = bus_.registerObject(kHandOverPath, this, QDBusConnection::ExportAllSlots);
}

HandOverReceiver::~HandOverReceiver() {
  if (registered_) bus_.unregisterObject(kHandOverPath);
}

void HandOverReceiver::RegisterPathListType() { qDBusRegisterMetaType<QByteArrayList>(); }

void HandOverReceiver::Serve(PlayerCommands& commands) {
  commands_ = &commands;
  for (const HandOver& handOver : std::exchange(waiting_, {})) Carry(handOver);
}

bool HandOverReceiver::Open(const QByteArrayList& paths, const QByteArray& startupId, qlonglong deadlineMs) {
  QDeadlineTimer deadline;
  // The deadline is a point in time, not a span, so time spent unread on the bus counts; an
  // expired call queues nothing.
  deadline.setDeadline(deadlineMs);
  if (deadline.hasExpired()) return false;
  HandOver handOver{.startupId = startupId};
  for (const QByteArray& path : paths) handOver.files << NativeFileName::FromBytes(path);
  if (commands_) {
    Carry(handOver);
  } else {
    waiting_ << handOver;
  }
  return true;
}

void HandOverReceiver::Carry(const HandOver& handOver) {
  commands_->OpenFiles(handOver.files);
  commands_->Raise(handOver.startupId);
}
