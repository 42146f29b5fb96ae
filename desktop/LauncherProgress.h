// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QVariantMap>
#include <memory>

class PlayerState;

// The taskbar-button progress of freedesktop desktops: the Unity LauncherEntry signal on the
// session bus, which KDE Plasma, the GNOME docks and Plank show on the launcher icon. It follows
// the player state and is sent only when its value or its visibility changes.
class LauncherProgress : public QObject {
  Q_OBJECT

 public:
  // Empty when there is no session bus.
  static std::unique_ptr<LauncherProgress> Create(const PlayerState& state);

 private:
  LauncherProgress(const PlayerState& state, const QDBusConnection& bus);
  void Follow();
  void Update(const QVariantMap& properties);

  const PlayerState& state_;
  QDBusConnection bus_;
  bool visible_ = false;
  double progress_ = 0;  // a dock starts at 0 too
};
