// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcess>
#include <QString>

// A dbus-daemon of the test's own, so that no test ever reaches the desktop's buses.
class PrivateBus {
 public:
  PrivateBus();
  ~PrivateBus();

  // Empty when the daemon could not start.
  QString Address() const { return address_; }

  // Makes this bus the program's session bus; false when the daemon is not there or not reached.
  bool ServeAsSessionBus() const;

 private:
  QProcess daemon_;
  QString address_;
};
