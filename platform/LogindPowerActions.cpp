// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/LogindPowerActions.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDebug>

namespace {

// A refusal by polkit, a missing logind or no answer in time: the program quits all the same.
void LogFailure(const QString& method, const QDBusError& error) {
  qWarning().noquote() << QString("logind %1 failed: %2: %3").arg(method, error.name(), error.message());
}

}  // namespace

LogindPowerActions::LogindPowerActions(std::chrono::milliseconds answerLimit) : answerLimit_(answerLimit) {}

void LogindPowerActions::Hibernate(Answered answered) { CallManager("Hibernate", std::move(answered)); }

void LogindPowerActions::PowerOff(Answered answered) { CallManager("PowerOff", std::move(answered)); }

void LogindPowerActions::CallManager(const QString& method, Answered answered) {
  // A looping list may end again while the user still reads the prompt; one prompt is enough.
  if (waiting_) return;
  waiting_ = true;
  QDBusMessage call = QDBusMessage::createMethodCall("org.freedesktop.login1", "/org/freedesktop/login1",
                                                     "org.freedesktop.login1.Manager", method);
  call << true;  // interactive: where polkit wants to ask, an authentication agent may ask the user
  // Past the limit the bus itself ends the wait with an error.
  const QDBusPendingCall pending = QDBusConnection::systemBus().asyncCall(call, int(answerLimit_.count()));
  auto* watcher = new QDBusPendingCallWatcher(pending, &pendingCalls_);
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                   [this, method, answered = std::move(answered)](QDBusPendingCallWatcher* self) {
                     self->deleteLater();
                     waiting_ = false;
                     if (self->isError()) LogFailure(method, self->error());
                     answered();
                   });
}
