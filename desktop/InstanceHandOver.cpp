// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/InstanceHandOver.h"

#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QThread>
#include <QUrl>
#include <algorithm>

#include "desktop/MprisService.h"

namespace {

// A player that has claimed the name may still be building its window; one that does not answer
// for this long is not waited for.
constexpr int kPatienceMs = 5000;
constexpr int kRetryMs = 50;

QDBusMessage OpenUriCall(const QString& absolutePath) {
  QDBusMessage call = QDBusMessage::createMethodCall(kMprisBusName, "/org/mpris/MediaPlayer2",
                                                     "org.mpris.MediaPlayer2.Player", "OpenUri");
  call << QUrl::fromLocalFile(absolutePath).toString(QUrl::FullyEncoded);
  return call;
}

}  // namespace

// No event loop runs yet, so the calls block; the player answers from its own process.
bool InstanceHandOver::HandedOver(const QString& absolutePath, QDBusConnection bus) {
  if (!bus.isConnected()) return false;
  const QDeadlineTimer deadline(kPatienceMs);
  while (!deadline.hasExpired()) {
    if (bus.registerService(kMprisBusName)) return false;
    const int remainingMs = int(std::max<qint64>(deadline.remainingTime(), 1));
    if (bus.call(OpenUriCall(absolutePath), QDBus::Block, remainingMs).type() == QDBusMessage::ReplyMessage) {
      return true;
    }
    QThread::msleep(kRetryMs);  // the owner is still starting, or has just ended
  }
  return false;
}
