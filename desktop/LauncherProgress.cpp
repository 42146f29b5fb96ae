// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/LauncherProgress.h"

#include <QDBusMessage>

#include "playback/PlayerState.h"

namespace {
// Broadcasts playback progress for the launcher icon as D-Bus signals. The change signals of
// progress visibility, length and time lead to Follow, which compares the player state with what
// was last sent and hands a difference to Update. Visibility and progress go out as separate
// messages, visibility first.
const QString kObjectPath = "/org/kinorama/LauncherEntry";
const QString kInterface = "com.canonical.Unity.LauncherEntry";
const QString kApplicationId = "application://" KINORAMA_APP_ID ".desktop";
}  // namespace

std::unique_ptr<LauncherProgress> LauncherProgress::Create(const PlayerState& state) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return nullptr;
  return std::unique_ptr<LauncherProgress>(new LauncherProgress(state, bus));
}

LauncherProgress::LauncherProgress(const PlayerState& state, const QDBusConnection& bus)
    : state_(state), bus_(bus) {
  for (auto change :
       {&PlayerState::ProgressShownChanged, &PlayerState::LengthChanged, &PlayerState::TimeChanged}) {
    connect(&state_, change, this, &LauncherProgress::Follow);
  }
}

void LauncherProgress::Follow() {
  const bool visible = state_.ProgressShown();
  if (visible != visible_) {
    visible_ = visible;
    Update({{"progress-visible", visible}});
  }
  const qint64 length = state_.LengthMs();
  // While the progress is hidden or the length unknown, no fraction goes out and progress_ keeps
  // the last one sent; this also keeps the division below from dividing by zero.
  if (!visible || length <= 0) return;
  // 30000 ms of 120000 ms gives 0.25.
  const double progress = double(state_.TimeMs()) / double(length);
  if (progress == progress_) return;
  progress_ = progress;
  Update({{"progress", progress}});
}

void LauncherProgress::Update(const QVariantMap& properties) {
  QDBusMessage signal = QDBusMessage::createSignal(kObjectPath, kInterface, "Update");
  signal << kApplicationId << properties;
  bus_.send(signal);
}
