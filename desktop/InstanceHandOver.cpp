// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/InstanceHandOver.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QThread>
#include <algorithm>

#include "desktop/HandOverReceiver.h"
#include "desktop/MprisService.h"
#include "platform/NativeFileName.h"

namespace {

// A player that has claimed the name may still be building its window; one that does not answer
// for this long is not waited for.
constexpr int kPatienceMs = 5000;
constexpr int kRetryMs = 50;
// The player refuses a call it reads after the deadline; one it took just before may still be
// answering.
constexpr int kAnswerGraceMs = 1000;

QDBusMessage OpenCall(const QStringList& absolutePaths, const QByteArray& startupId,
                      const QDeadlineTimer& deadline) {
  QByteArrayList paths;
  for (const QString& path : absolutePaths) paths << NativeFileName::ToBytes(path);
  QDBusMessage call =
      QDBusMessage::createMethodCall(kMprisBusName, kHandOverPath, kHandOverInterface, "Open");
  call << QVariant::fromValue(paths) << startupId << qlonglong(deadline.deadline());
  return call;
}

}  // namespace

// No event loop runs yet, so the calls block; the player answers from its own process.
bool InstanceHandOver::HandedOver(const QStringList& absolutePaths, const QByteArray& startupId,
                                  QDBusConnection bus) {
  if (!bus.isConnected()) return false;
  HandOverReceiver::RegisterPathListType();
  const QDeadlineTimer deadline(kPatienceMs);
  while (!deadline.hasExpired()) {
    if (bus.registerService(kMprisBusName)) return false;
    const int waitMs = int(std::max<qint64>(deadline.remainingTime(), 1)) + kAnswerGraceMs;
    const QDBusMessage reply = bus.call(OpenCall(absolutePaths, startupId, deadline), QDBus::Block, waitMs);
    if (reply.type() == QDBusMessage::ReplyMessage) return reply.arguments().value(0).toBool();
    QThread::msleep(kRetryMs);  // the owner is still starting, or has just ended
  }
  return false;
}

bool InstanceHandOver::PlayerRuns(QDBusConnection bus) {
  return bus.isConnected() && bus.interface()->isServiceRegistered(kMprisBusName).value();
}
