// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

// The accessibility bus of a desktop, as at-spi2-core starts it (its bus launcher with the registry),
// announced on the given session bus: programs started with Environment() put their widget trees on
// it, and screen readers started with it read them.
class AccessibilityBus {
 public:
  explicit AccessibilityBus(const QString& sessionBusAddress);
  ~AccessibilityBus();

  // Empty when the launcher did not start or never announced the bus.
  QString Address() const { return address_; }

  // The session bus that announces the accessibility bus, and Qt's accessibility switched on as a
  // running screen reader would.
  QProcessEnvironment Environment() const;

 private:
  QProcess launcher_;
  QString sessionBusAddress_;
  QString address_;
};
