// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QSize>
#include <QString>

// An X server of the test's own, of a chosen screen size, with openbox managing its windows.
class PrivateDisplay {
 public:
  explicit PrivateDisplay(QSize screen);
  ~PrivateDisplay();

  // Empty when the server or the window manager did not come up.
  QString Name() const { return name_; }

  // The test's environment, pointed at this display.
  QProcessEnvironment Environment() const;

 private:
  QProcess server_;
  QProcess windowManager_;
  QString name_;
};
