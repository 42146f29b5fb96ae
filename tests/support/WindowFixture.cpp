// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/WindowFixture.h"

#include <QApplication>
#include <QtTest>
#include <list>

#include "menu/InfoWindow.h"
#include "playlist/PlaylistWindow.h"
#include "tests/support/FreshUserFolders.h"

// Every window starts as on a first run: nothing kept by a window before it, such as its volume.
// The folders stay until the program ends, as a window before may still write into its own.
std::unique_ptr<MainWindow> MakeMainWindow(MainWindowOptions options) {
  static std::list<FreshUserFolders> userFolders;
  userFolders.emplace_back();
  auto form = std::make_unique<MainWindow>(MainWindow::Setup{.engine = std::move(options.engine),
                                                             .power = std::move(options.power),
                                                             .arguments = options.arguments});
  if (options.show) {
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get())) qFatal("The main window was never exposed");
  }
  return form;
}

QObject* NamedControl(const QObject& form, const char* name) {
  auto* control = form.findChild<QObject*>(name);
  if (!control) qFatal("The main window has no control named %s", name);
  return control;
}

namespace {

QWidget* TopLevelWindow(const QString& name) {
  const QWidgetList windows = QApplication::topLevelWidgets();
  for (QWidget* window : windows) {
    if (window->objectName() == name) return window;
  }
  qFatal("There is no window named %s", qPrintable(name));
}

}  // namespace

PlaylistWindow* FindPlaylistWindow() {
  return qobject_cast<PlaylistWindow*>(TopLevelWindow("playlistWindow"));
}

InfoWindow* FindInfoWindow() { return qobject_cast<InfoWindow*>(TopLevelWindow("infoWindow")); }
