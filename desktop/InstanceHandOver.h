// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusConnection>
#include <QString>

// One player on the desktop: a launch with a file, while another player runs, gives the file to
// that player through its MPRIS OpenUri (which plays it as a drop on its window) and does not
// start a player of its own. The player that runs is the owner of the MPRIS name; the first of
// several launches at the same moment claims that name before it has even built its window.
class InstanceHandOver {
 public:
  // True when a running player took the file. Without a bus, or as the first player, false:
  // then this launch plays the file itself.
  static bool HandedOver(const QString& absolutePath, QDBusConnection bus = QDBusConnection::sessionBus());
};
