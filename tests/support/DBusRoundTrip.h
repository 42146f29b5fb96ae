// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QDBusConnection;
class QString;

namespace DBusRoundTrip {

// A ping over `connection` to the peer `service`, answered on this thread: whatever the connection
// sent before has reached the peer, and whatever the peer sent before its answer has arrived. A test
// that shows that nothing more goes over the bus waits for this instead of for a time.
bool Completed(const QDBusConnection& connection, const QString& service);

}  // namespace DBusRoundTrip
