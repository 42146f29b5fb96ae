// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>

// The startup notification messages that X clients send to the root window (the desktop's launch
// feedback), as a taskbar receives them, from the moment the object exists.
class StartupMessages {
 public:
  StartupMessages();
  ~StartupMessages();

  // Every whole message so far, such as "remove: ID=…".
  QList<QByteArray> Received();

 private:
  void* display_ = nullptr;
  QHash<unsigned long, QByteArray> partial_;  // by the sender's window
  QList<QByteArray> received_;
};
