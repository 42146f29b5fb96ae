#pragma once

#include <QDBusConnection>
#include <QDBusUnixFileDescriptor>
#include <QObject>
#include <QTimer>
#include <optional>

class QDBusMessage;
class QDBusPendingCall;
class QDBusPendingCallWatcher;
class TForm1;

// Keeps the screen awake while a video plays: the desktop's org.freedesktop.ScreenSaver, or an
// idle lock of logind where the desktop offers none. Without a session bus it does nothing.
// Every call is asynchronous, so the window never waits on the desktop.
class ScreenSaverInhibitor : public QObject {
  Q_OBJECT

 public:
  explicit ScreenSaverInhibitor(TForm1& form, QDBusConnection sessionBus = QDBusConnection::sessionBus(),
                                QDBusConnection systemBus = QDBusConnection::systemBus());
  ~ScreenSaverInhibitor() override;

 private:
  void Follow();
  bool VideoPlays() const;
  void Hold();
  void Release();
  void DropGranted();
  void AskScreenSaver();
  void AskLogind();
  void Answered();
  template <typename Handler>
  void OnReply(const QDBusPendingCall& call, Handler handler);

  TForm1& form_;
  QDBusConnection sessionBus_;
  QDBusConnection systemBus_;
  QTimer watch_;
  bool wanted_ = false;
  QDBusPendingCallWatcher* pendingAsk_ = nullptr;  // the request the desktop has not answered yet
  std::optional<uint> screenSaverCookie_;
  QDBusUnixFileDescriptor logindLock_;  // the lock lasts as long as this descriptor is open
};
