#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>

class TForm1;

// The window as an MPRIS media player on the session bus, so that media keys, desktop widgets
// and playerctl reach it. Without a bus it does nothing.
class MprisService : public QObject {
  Q_OBJECT

 public:
  explicit MprisService(TForm1& form, QDBusConnection bus = QDBusConnection::sessionBus());
  ~MprisService() override;

 private:
  QDBusConnection bus_;
  QString busName_;
  bool objectRegistered_ = false;
};
