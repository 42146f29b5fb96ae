// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/AccessibilityBus.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#include <QTest>

#include "tests/support/Patience.h"

namespace {

// Starts the accessibility bus launcher against a given session bus, asks org.a11y.Bus there for
// an address until it gets one, and ends the launcher with the object. The launcher and the
// programs started with Environment() get the same session bus address, which is how they find
// each other. The constructor does all the waiting, and on each path that fails address_ stays
// empty.
QProcessEnvironment WithSessionBus(const QString& address) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("DBUS_SESSION_BUS_ADDRESS", address);
  return environment;
}

}  // namespace

AccessibilityBus::AccessibilityBus(const QString& sessionBusAddress) : sessionBusAddress_(sessionBusAddress) {
  if (sessionBusAddress.isEmpty()) return;
  launcher_.setProcessEnvironment(WithSessionBus(sessionBusAddress));
  launcher_.start("/usr/libexec/at-spi-bus-launcher", {"--launch-immediately"});
  if (!launcher_.waitForStarted()) return;
  const QDBusConnection session = QDBusConnection::connectToBus(sessionBusAddress, "accessibility-bus-query");
  QDBusInterface announcer("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", session);
  QString address;
  const auto announced = [&] {
    const QDBusReply<QString> reply = announcer.call("GetAddress");
    if (reply.isValid()) address = reply.value();
    // A launcher that has exited ends the wait at once with the address still empty, instead of
    // after kPatienceMs.
    return !address.isEmpty() || launcher_.state() == QProcess::NotRunning;
  };
  if (QTest::qWaitFor(announced, kPatienceMs)) address_ = address;
  QDBusConnection::disconnectFromBus("accessibility-bus-query");
}

// The launcher ends its bus, and with it the registry.
AccessibilityBus::~AccessibilityBus() {
  launcher_.terminate();
  launcher_.waitForFinished(2000);
}

QProcessEnvironment AccessibilityBus::Environment() const {
  QProcessEnvironment environment = WithSessionBus(sessionBusAddress_);
  environment.insert("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
  return environment;
}
