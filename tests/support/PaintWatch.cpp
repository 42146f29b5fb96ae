// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/PaintWatch.h"

#include <QEvent>
#include <QWidget>

// Listens in on the widget's events and remembers a paint; returning false lets events through.
PaintWatch::PaintWatch(QWidget* widget) { widget->installEventFilter(this); }

bool PaintWatch::eventFilter(QObject*, QEvent* event) {
  if (event->type() == QEvent::Paint) painted_ = true;
  return false;
}
