// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/PointerAutoHider.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QMenu>
#include <QTimer>

#include "widgets/AppCursor.h"

namespace {

// A menu the user is reading: hiding the pointer there would leave it lost in the menu.
bool PopupMenuUnderPointer() {
  // The result is null when the pointer is over no widget of this application. Asking for the
  // window also catches a child widget inside a menu.
  const QWidget* under = QApplication::widgetAt(QCursor::pos());
  return under && qobject_cast<const QMenu*>(under->window());
}

}  // namespace

PointerAutoHider::PointerAutoHider(QWidget* picture, const QList<QWidget*>& revealingControls,
                                   QObject* parent)
    : QObject(parent), picture_(picture), Timer3(new QTimer(this)) {
  Timer3->setObjectName("Timer3");
  Timer3->setInterval(5000);
  connect(Timer3, &QTimer::timeout, this, &PointerAutoHider::HideIdlePointer);
  Timer3->start();
  picture->installEventFilter(this);
  for (QWidget* control : revealingControls) {
    // Moves without a pressed button arrive only with mouse tracking on; the picture's own
    // tracking setting is left as it is.
    control->setMouseTracking(true);
    control->installEventFilter(this);
  }
}

void PointerAutoHider::HideIdlePointer() {
  // The timer repeats, so it is stopped here and stays off after hiding until the next move over
  // the picture. Over a menu it counts another five seconds.
  Timer3->stop();
  if (PopupMenuUnderPointer()) {
    AppCursor::Reveal();
    Timer3->start();
  } else {
    AppCursor::Hide();
  }
}

// Returning false in each case lets the watched widget still receive its event.
bool PointerAutoHider::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::MouseMove) return false;
  AppCursor::Reveal();
  if (watched == picture_) Timer3->start();
  return false;
}
