// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/WindowFixture.h"

#include <QApplication>
#include <QtTest>

#include "menu/InfoWindow.h"
#include "playlist/PlaylistWindow.h"

std::unique_ptr<MainWindow> MakeMainWindow(MainWindowOptions options) {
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

PlaylistWindow* FindPlaylistWindow() { return qobject_cast<PlaylistWindow*>(TopLevelWindow("Form2")); }

InfoWindow* FindInfoWindow() { return qobject_cast<InfoWindow*>(TopLevelWindow("Form3")); }
