// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/DBusRoundTrip.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QTest>

#include "tests/support/Patience.h"

// Sends the ping asynchronously and runs the event loop until a reply, an error or the timeout, so
// messages that arrive before the answer are handled meanwhile; an error reply ends the wait but
// returns false.
bool DBusRoundTrip::Completed(const QDBusConnection& connection, const QString& service) {
  const QDBusMessage ping = QDBusMessage::createMethodCall(service, "/", "org.freedesktop.DBus.Peer", "Ping");
  QDBusPendingCallWatcher answer(connection.asyncCall(ping, kPatienceMs));
  bool answered = false;
  QObject::connect(&answer, &QDBusPendingCallWatcher::finished, [&answered] { answered = true; });
  return QTest::qWaitFor([&answered] { return answered; }, kPatienceMs) && !answer.isError();
}
