// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/MainWindow.h"

#include <QApplication>
#include <QtTest>

#include "menu/TForm3.h"
#include "playlist/TForm2.h"

// Builds the main window from a test's options, taking over the engine and power objects, and
// finds controls and other top-level windows by object name. A missing name, or a shown window
// that is not exposed in time, ends the test program through qFatal instead of returning null.
std::unique_ptr<TForm1> MakeMainWindow(MainWindowOptions options) {
  auto form = std::make_unique<TForm1>(TForm1::Setup{.engine = std::move(options.engine),
                                                     .power = std::move(options.power),
                                                     .arguments = options.arguments});
  if (options.show) {
    form->show();
    // show() only asks for the window; the wait runs the event loop until the window system has
    // exposed it.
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

// The lookup goes by name and the cast by class, so a "Form2" of another class would give null
// here.
TForm2* PlaylistWindow() { return qobject_cast<TForm2*>(TopLevelWindow("Form2")); }

TForm3* InfoWindow() { return qobject_cast<TForm3*>(TopLevelWindow("Form3")); }
