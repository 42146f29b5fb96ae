// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QDBusUnixFileDescriptor>
#include <QObject>
#include <optional>

class QDBusMessage;
class QDBusPendingCall;
class QDBusPendingCallWatcher;
class PlayerState;

// Keeps the screen awake while a video plays: the desktop portal's Inhibit, which sandboxes and
// Wayland desktops offer, else the desktop's org.freedesktop.ScreenSaver, else an idle lock of
// logind. Without a session bus it does nothing.
// Every call is asynchronous, so the window never waits on the desktop.
class ScreenSaverInhibitor : public QObject {
  Q_OBJECT

 public:
  explicit ScreenSaverInhibitor(PlayerState& state,
                                QDBusConnection sessionBus = QDBusConnection::sessionBus(),
                                QDBusConnection systemBus = QDBusConnection::systemBus());
  ~ScreenSaverInhibitor() override;

  // The program is quitting: the engine may still play for a moment, but the screen may sleep.
  void Finish();

 private:
  void Follow();
  bool VideoPlays() const;
  void Hold();
  void Release();
  void DropGranted();
  bool Granted() const;
  void AskPortal();
  void AskScreenSaver();
  void AskLogind();
  void Answered();
  template <typename Handler>
  void OnReply(const QDBusPendingCall& call, Handler handler);

  PlayerState& state_;
  QDBusConnection sessionBus_;
  QDBusConnection systemBus_;
  bool wanted_ = false;
  QDBusPendingCallWatcher* pendingAsk_ = nullptr;  // the request the desktop has not answered yet
  std::optional<QDBusObjectPath> portalRequest_;   // closing the request ends the inhibition
  std::optional<uint> screenSaverCookie_;
  QDBusUnixFileDescriptor logindLock_;  // the lock lasts as long as this descriptor is open
};
