#pragma once

#include <QDBusConnection>
#include <QVariantMap>
#include <memory>

// The taskbar-button progress of freedesktop desktops: the Unity LauncherEntry signal on the
// session bus, which KDE Plasma, the GNOME docks and Plank show on the launcher icon.
class LauncherProgress {
 public:
  enum class State { NoProgress = 0, Normal = 2 };

  // Empty when there is no session bus.
  static std::unique_ptr<LauncherProgress> Create();

  void SetProgressState(State state);
  void SetProgressValue(quint64 completed, quint64 total);

 private:
  explicit LauncherProgress(const QDBusConnection& bus);
  void Update(const QVariantMap& properties);

  QDBusConnection bus_;
};
