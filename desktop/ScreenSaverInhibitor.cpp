// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/ScreenSaverInhibitor.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>

#include "playback/PlayerState.h"

namespace {

// Asks the desktop to stay awake while a video plays and takes the request back when it no longer
// does. State changes run through Follow to Hold or Release, which set wanted_. Hold starts a
// chain of asynchronous requests, each asked only when the one before was answered with an error:
// portal, screen saver, logind. At most one request is open at a time, and a grant is kept as a
// request path, a cookie or a descriptor. Since wanted_ can change while an answer is on its way,
// Answered checks it again.
const QString kApplication = "Kinorama";
const QString kScreenSaver = "org.freedesktop.ScreenSaver";
const QString kPortal = "org.freedesktop.portal.Desktop";
constexpr uint kPortalIdleFlag = 8;

QString Reason() { return QCoreApplication::translate("ScreenSaverInhibitor", "Video wird abgespielt"); }

QDBusMessage ScreenSaverCall(const QString& method) {
  return QDBusMessage::createMethodCall(kScreenSaver, "/org/freedesktop/ScreenSaver", kScreenSaver, method);
}

QDBusMessage UnInhibitCall(uint cookie) {
  QDBusMessage call = ScreenSaverCall("UnInhibit");
  call << cookie;
  return call;
}

QDBusMessage ClosePortalRequestCall(const QDBusObjectPath& request) {
  return QDBusMessage::createMethodCall(kPortal, request.path(), "org.freedesktop.portal.Request", "Close");
}

// A grant that arrives after the inhibitor is gone is given back at once. A portal grant is a
// request to close, a screen saver grant a cookie; a logind lock is a descriptor that closes with
// the reply.
void ReturnLateGrant(QDBusPendingCallWatcher* ask, QDBusConnection sessionBus) {
  // The watcher is a child of the inhibitor being destroyed and would be deleted with it; under
  // the application it lives on until the answer comes.
  ask->setParent(QCoreApplication::instance());
  QObject::connect(ask, &QDBusPendingCallWatcher::finished, ask, [ask, sessionBus] {
    ask->deleteLater();
    // The type of the first value tells who granted. An error reply carries neither of the two
    // types, so nothing is sent back.
    const QVariant grant = ask->reply().arguments().value(0);
    if (grant.metaType() == QMetaType::fromType<uint>()) sessionBus.send(UnInhibitCall(grant.toUInt()));
    if (grant.metaType() == QMetaType::fromType<QDBusObjectPath>()) {
      sessionBus.send(ClosePortalRequestCall(grant.value<QDBusObjectPath>()));
    }
  });
}

}  // namespace

ScreenSaverInhibitor::ScreenSaverInhibitor(PlayerState& state, QDBusConnection sessionBus,
                                           QDBusConnection systemBus)
    : state_(state), sessionBus_(std::move(sessionBus)), systemBus_(std::move(systemBus)) {
  if (!sessionBus_.isConnected()) return;
  connect(&state_, &PlayerState::StateChanged, this, &ScreenSaverInhibitor::Follow);
  connect(&state_, &PlayerState::VideoShownChanged, this, &ScreenSaverInhibitor::Follow);
  // A video may be playing already, and no signal would tell of that.
  Follow();
}

void ScreenSaverInhibitor::Finish() {
  // Disconnected first, so that a later change of state cannot ask for a new inhibition.
  disconnect(&state_, nullptr, this, nullptr);
  Release();
}

ScreenSaverInhibitor::~ScreenSaverInhibitor() {
  Release();
  // Release gives back only what was granted already; a request still open needs its own way back.
  if (pendingAsk_) ReturnLateGrant(pendingAsk_, sessionBus_);
}

void ScreenSaverInhibitor::Follow() {
  if (VideoPlays()) {
    Hold();
  } else {
    Release();
  }
}

bool ScreenSaverInhibitor::VideoPlays() const {
  return state_.State() == PlayerState::Playback::Playing && state_.VideoShown();
}

void ScreenSaverInhibitor::Hold() {
  if (wanted_) return;
  wanted_ = true;
  // A request still open is used again: play, pause and play before the answer sends one request,
  // not two.
  if (!pendingAsk_ && !Granted()) AskPortal();
}

void ScreenSaverInhibitor::Release() {
  if (!wanted_) return;
  // An open request is not cancelled here; its answer finds wanted_ false and is dropped in
  // Answered.
  wanted_ = false;
  DropGranted();
}

void ScreenSaverInhibitor::DropGranted() {
  if (portalRequest_) sessionBus_.send(ClosePortalRequestCall(*portalRequest_));
  portalRequest_.reset();
  if (screenSaverCookie_) sessionBus_.send(UnInhibitCall(*screenSaverCookie_));
  screenSaverCookie_.reset();
  // Replacing the descriptor closes this copy of it, which is what ends the logind lock; no call
  // is needed.
  logindLock_ = QDBusUnixFileDescriptor();
}

bool ScreenSaverInhibitor::Granted() const {
  return portalRequest_ || screenSaverCookie_ || logindLock_.isValid();
}

void ScreenSaverInhibitor::AskPortal() {
  QDBusMessage call = QDBusMessage::createMethodCall(kPortal, "/org/freedesktop/portal/desktop",
                                                     "org.freedesktop.portal.Inhibit", "Inhibit");
  call << QString() << kPortalIdleFlag << QVariantMap{{"reason", Reason()}};
  OnReply(sessionBus_.asyncCall(call), [this](const QDBusMessage& reply) {
    if (reply.type() == QDBusMessage::ErrorMessage) return AskScreenSaver();
    portalRequest_ = reply.arguments().value(0).value<QDBusObjectPath>();
    Answered();
  });
}

void ScreenSaverInhibitor::AskScreenSaver() {
  QDBusMessage call = ScreenSaverCall("Inhibit");
  call << kApplication << Reason();
  OnReply(sessionBus_.asyncCall(call), [this](const QDBusMessage& reply) {
    if (reply.type() == QDBusMessage::ErrorMessage) return AskLogind();
    screenSaverCookie_ = reply.arguments().value(0).toUInt();
    Answered();
  });
}

void ScreenSaverInhibitor::AskLogind() {
  QDBusMessage call = QDBusMessage::createMethodCall("org.freedesktop.login1", "/org/freedesktop/login1",
                                                     "org.freedesktop.login1.Manager", "Inhibit");
  call << "idle" << kApplication << Reason() << "block";
  // logind listens on the system bus, unlike the two services asked before.
  OnReply(systemBus_.asyncCall(call), [this](const QDBusMessage& reply) {
    // Nothing is left to ask after logind. On an error no grant is held, so the next Hold begins
    // again with the portal.
    if (reply.type() != QDBusMessage::ErrorMessage) {
      logindLock_ = reply.arguments().value(0).value<QDBusUnixFileDescriptor>();
    }
    Answered();
  });
}

// Playback may have paused or ended while the desktop was answering.
void ScreenSaverInhibitor::Answered() {
  if (!wanted_) DropGranted();
}

template <typename Handler>
void ScreenSaverInhibitor::OnReply(const QDBusPendingCall& call, Handler handler) {
  auto* watcher = new QDBusPendingCallWatcher(call, this);
  pendingAsk_ = watcher;
  // With this as the context, the handler no longer runs once the inhibitor is destroyed.
  connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, handler] {
    watcher->deleteLater();
    // Cleared before the handler runs, because the handler may send the next request and set
    // pendingAsk_ anew; clearing it afterwards would lose track of that request.
    pendingAsk_ = nullptr;
    handler(watcher->reply());
  });
}
