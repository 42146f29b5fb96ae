// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusConnection>
#include <QString>

// One player on the desktop: a launch with a file, while another player runs, gives the file to
// that player (HandOverReceiver), which comes forward in the launch's name (LaunchFeedback), and does
// not start a player of its own. The player that runs is
// the owner of the MPRIS name; the first of several launches at the same moment claims that name
// before it has even built its window.
class InstanceHandOver {
 public:
  // True when a running player took the file. Without a bus, as the first player, or when the
  // running player did not take it in time, false: then this launch plays the file itself, and
  // the running player never does.
  static bool HandedOver(const QString& absolutePath, const QByteArray& startupId,
                         QDBusConnection bus = QDBusConnection::sessionBus());
  static bool PlayerRuns(QDBusConnection bus = QDBusConnection::sessionBus());
};
