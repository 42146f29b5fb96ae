/*
 * Keeps the session from going idle while a video plays. A timer looks at the engine, and Follow
 * turns each look into Hold or Release, which switch wanted_. The screen saver service is asked
 * first and logind only if that call fails, so at most one of cookie and lock is held. The replies
 * come later, on the event loop; asking_ stays set from the first question to the final answer,
 * and Answered gives back a grant that is no longer wanted.
 */
#include "platform/ScreenSaverInhibitor.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>

#include "app/TForm1.h"

namespace {

const QString kApplication = "Kinorama";
const QString kReason = "Video wird abgespielt";
const QString kScreenSaver = "org.freedesktop.ScreenSaver";
// The engine reports no pause, and pauses come from keys and buttons too.
constexpr int kWatchIntervalMs = 250;

QDBusMessage ScreenSaverCall(const QString& method) {
  return QDBusMessage::createMethodCall(kScreenSaver, "/org/freedesktop/ScreenSaver", kScreenSaver, method);
}

}  // namespace

ScreenSaverInhibitor::ScreenSaverInhibitor(TForm1& form, QDBusConnection sessionBus,
                                           QDBusConnection systemBus)
    : form_(form), sessionBus_(std::move(sessionBus)), systemBus_(std::move(systemBus)) {
  if (!sessionBus_.isConnected()) return;
  connect(&watch_, &QTimer::timeout, this, &ScreenSaverInhibitor::Follow);
  watch_.start(kWatchIntervalMs);
  // The engine may still play for a moment after the window has been told to quit.
  connect(&form_, &TForm1::TerminateRequested, this, [this] {
    // The timer stops first, as another look at a still playing engine would take hold again.
    watch_.stop();
    Release();
  });
}

ScreenSaverInhibitor::~ScreenSaverInhibitor() { Release(); }

void ScreenSaverInhibitor::Follow() {
  if (VideoPlays()) {
    Hold();
  } else {
    Release();
  }
}

// A known picture size means the engine has a video output.
bool ScreenSaverInhibitor::VideoPlays() const {
  return form_.Engine().State() == EngineState::Playing && !form_.Engine().VideoSize().isEmpty();
}

void ScreenSaverInhibitor::Hold() {
  if (wanted_) return;
  wanted_ = true;
  // If playback resumes while a question is still open, its answer serves the new wish too; a
  // second question could bring a grant that overwrites the first.
  if (!asking_ && !screenSaverCookie_ && !logindLock_.isValid()) AskScreenSaver();
}

void ScreenSaverInhibitor::Release() {
  if (!wanted_) return;
  wanted_ = false;
  // With a question still open there may be nothing to drop yet; Answered then does it when the
  // reply arrives.
  DropGranted();
}

void ScreenSaverInhibitor::DropGranted() {
  if (screenSaverCookie_) {
    QDBusMessage call = ScreenSaverCall("UnInhibit");
    call << *screenSaverCookie_;
    sessionBus_.send(call);
    screenSaverCookie_.reset();
  }
  // The logind lock lasts as long as its descriptor is open, so replacing it with an empty one
  // lets it go.
  logindLock_ = QDBusUnixFileDescriptor();
}

void ScreenSaverInhibitor::AskScreenSaver() {
  asking_ = true;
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
    // Reached after a refusal as well. Nothing is held then, and since wanted_ stays true, Hold
    // asks again only after a Release.
    Answered();
  });
}

// Playback may have paused or ended while the desktop was answering.
void ScreenSaverInhibitor::Answered() {
  asking_ = false;
  if (!wanted_) DropGranted();
}

template <typename Handler>
void ScreenSaverInhibitor::OnReply(const QDBusPendingCall& call, Handler handler) {
  auto* watcher = new QDBusPendingCallWatcher(call, this);
  // The watcher is a child of this object, which is also the connection's context, so no handler
  // runs once the object is gone.
  connect(watcher, &QDBusPendingCallWatcher::finished, this, [watcher, handler] {
    watcher->deleteLater();
    handler(watcher->reply());
  });
}
