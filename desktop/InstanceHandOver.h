// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusConnection>
#include <QStringList>

// One player on the desktop: a launch with files, while another player runs, gives them all to
// that player in one call (HandOverReceiver), which comes forward in the launch's name
// (LaunchFeedback), and does not start a player of its own. The player that runs is
// the owner of the MPRIS name; the first of several launches at the same moment claims that name
// before it has even built its window.
class InstanceHandOver {
 public:
  // True when a running player took the files. Without a bus, as the first player, or when the
  // running player did not take them in time, false: then this launch plays them itself, and
  // the running player never does.
  static bool HandedOver(const QStringList& absolutePaths, const QByteArray& startupId,
                         QDBusConnection bus = QDBusConnection::sessionBus());
  static bool PlayerRuns(QDBusConnection bus = QDBusConnection::sessionBus());
};
