#include "platform/LogindPowerActions.h"

#include <QDBusConnection>
#include <QDBusMessage>

namespace {

void CallLogindManager(const QString& method) {
  QDBusMessage call = QDBusMessage::createMethodCall("org.freedesktop.login1", "/org/freedesktop/login1",
                                                     "org.freedesktop.login1.Manager", method);
  call << false;  // not interactive: never wait for a password prompt
  QDBusConnection::systemBus().call(call);
}

}  // namespace

void LogindPowerActions::Hibernate() { CallLogindManager("Hibernate"); }

void LogindPowerActions::PowerOff() { CallLogindManager("PowerOff"); }
