#include "desktop/ScreenSaverInhibitor.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>

#include "playback/PlayerState.h"

namespace {

const QString kApplication = "Kinorama";
const QString kReason = "Video wird abgespielt";
const QString kScreenSaver = "org.freedesktop.ScreenSaver";

QDBusMessage ScreenSaverCall(const QString& method) {
  return QDBusMessage::createMethodCall(kScreenSaver, "/org/freedesktop/ScreenSaver", kScreenSaver, method);
}

QDBusMessage UnInhibitCall(uint cookie) {
  QDBusMessage call = ScreenSaverCall("UnInhibit");
  call << cookie;
  return call;
}

// A grant that arrives after the inhibitor is gone is given back at once. A screen saver grant is
// a cookie; a logind lock is a descriptor that closes with the reply.
void ReturnLateGrant(QDBusPendingCallWatcher* ask, QDBusConnection sessionBus) {
  ask->setParent(QCoreApplication::instance());
  QObject::connect(ask, &QDBusPendingCallWatcher::finished, ask, [ask, sessionBus] {
    ask->deleteLater();
    const QVariant grant = ask->reply().arguments().value(0);
    if (grant.metaType() == QMetaType::fromType<uint>()) sessionBus.send(UnInhibitCall(grant.toUInt()));
  });
}

}  // namespace

ScreenSaverInhibitor::ScreenSaverInhibitor(PlayerState& state, QDBusConnection sessionBus,
                                           QDBusConnection systemBus)
    : state_(state), sessionBus_(std::move(sessionBus)), systemBus_(std::move(systemBus)) {
  if (!sessionBus_.isConnected()) return;
  connect(&state_, &PlayerState::StateChanged, this, &ScreenSaverInhibitor::Follow);
  connect(&state_, &PlayerState::VideoShownChanged, this, &ScreenSaverInhibitor::Follow);
  Follow();
}

void ScreenSaverInhibitor::Finish() {
  disconnect(&state_, nullptr, this, nullptr);
  Release();
}

ScreenSaverInhibitor::~ScreenSaverInhibitor() {
  Release();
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
  if (!pendingAsk_ && !screenSaverCookie_ && !logindLock_.isValid()) AskScreenSaver();
}

void ScreenSaverInhibitor::Release() {
  if (!wanted_) return;
  wanted_ = false;
  DropGranted();
}

void ScreenSaverInhibitor::DropGranted() {
  if (screenSaverCookie_) sessionBus_.send(UnInhibitCall(*screenSaverCookie_));
  screenSaverCookie_.reset();
  logindLock_ = QDBusUnixFileDescriptor();
}

void ScreenSaverInhibitor::AskScreenSaver() {
  QDBusMessage call = ScreenSaverCall("Inhibit");
  call << kApplication << kReason;
  OnReply(sessionBus_.asyncCall(call), [this](const QDBusMessage& reply) {
    if (reply.type() == QDBusMessage::ErrorMessage) return AskLogind();
    screenSaverCookie_ = reply.arguments().value(0).toUInt();
    Answered();
  });
}

void ScreenSaverInhibitor::AskLogind() {
  QDBusMessage call = QDBusMessage::createMethodCall("org.freedesktop.login1", "/org/freedesktop/login1",
                                                     "org.freedesktop.login1.Manager", "Inhibit");
  call << "idle" << kApplication << kReason << "block";
  OnReply(systemBus_.asyncCall(call), [this](const QDBusMessage& reply) {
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
  connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, handler] {
    watcher->deleteLater();
    pendingAsk_ = nullptr;
    handler(watcher->reply());
  });
}
