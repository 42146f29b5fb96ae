/*
 * Broadcasts progress as D-Bus signals that expect no reply, each Update carrying just the one
 * property being set, so that visibility and value change independently of each other.
 */
#include "platform/LauncherProgress.h"

#include <QDBusMessage>

namespace {
const QString kObjectPath = "/org/kinorama/LauncherEntry";
const QString kInterface = "com.canonical.Unity.LauncherEntry";
const QString kApplicationId = "application://kinorama.desktop";
}  // namespace

std::unique_ptr<LauncherProgress> LauncherProgress::Create() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return nullptr;
  return std::unique_ptr<LauncherProgress>(new LauncherProgress(bus));
}

LauncherProgress::LauncherProgress(const QDBusConnection& bus) : bus_(bus) {}

void LauncherProgress::SetProgressState(State state) {
  Update({{"progress-visible", state == State::Normal}});
}

void LauncherProgress::SetProgressValue(quint64 completed, quint64 total) {
  // A zero total has no fraction to show (0.0 / 0.0 is not a number), so nothing is sent; 30 of
  // 120 goes out as 0.25.
  if (total == 0) return;
  Update({{"progress", double(completed) / double(total)}});
}

void LauncherProgress::Update(const QVariantMap& properties) {
  QDBusMessage signal = QDBusMessage::createSignal(kObjectPath, kInterface, "Update");
  signal << kApplicationId << properties;
  bus_.send(signal);
}
