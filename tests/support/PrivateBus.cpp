// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/PrivateBus.h"

#include <QDBusConnection>

#include "tests/support/Patience.h"

// Runs a dbus-daemon as a child that stays in the foreground, so that terminate() reaches it, and
// takes the address from its first output line.
PrivateBus::PrivateBus() {
  daemon_.start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
  if (daemon_.waitForReadyRead(kPatienceMs)) address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
}

PrivateBus::~PrivateBus() {
  daemon_.terminate();
  daemon_.waitForFinished(2000);
}

bool PrivateBus::ServeAsSessionBus() const {
  if (address_.isEmpty()) return false;
  // Set before sessionBus() is called, because Qt connects at the first call and keeps that
  // connection.
  qputenv("DBUS_SESSION_BUS_ADDRESS", address_.toUtf8());
  return QDBusConnection::sessionBus().isConnected();
}
