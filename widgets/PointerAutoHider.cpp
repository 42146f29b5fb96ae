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
  const QWidget* under = QApplication::widgetAt(QCursor::pos());
  // The pointer may be over no widget of this program, which counts as no menu.
  return under && qobject_cast<const QMenu*>(under->window());
}

}  // namespace

PointerAutoHider::PointerAutoHider(QWidget* picture, const QList<QWidget*>& revealingControls,
                                   QObject* parent)
    : QObject(parent), picture_(picture), pointerHideTimer_(new QTimer(this)) {
  pointerHideTimer_->setObjectName("pointerHideTimer");
  pointerHideTimer_->setInterval(5000);
  connect(pointerHideTimer_, &QTimer::timeout, this, &PointerAutoHider::HideIdlePointer);
  pointerHideTimer_->start();
  picture->installEventFilter(this);
  for (QWidget* control : revealingControls) {
    // Without tracking, Qt reports moves only while a mouse button is held.
    control->setMouseTracking(true);
    control->installEventFilter(this);
  }
}

void PointerAutoHider::HideIdlePointer() {
  // The timer repeats by default; stopped here, it stays off after hiding until the picture sees
  // another move.
  pointerHideTimer_->stop();
  if (PopupMenuUnderPointer()) {
    AppCursor::Reveal();
    // Looks again after another full interval, so the pointer can still hide once the menu has
    // closed.
    pointerHideTimer_->start();
  } else {
    AppCursor::Hide();
  }
}

bool PointerAutoHider::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::MouseMove) return false;
  AppCursor::Reveal();
  // Starting a running timer begins the count anew: a move at 4 s puts hiding off to 9 s.
  if (watched == picture_) pointerHideTimer_->start();
  // The event is only observed, so the watched widget still receives it.
  return false;
}
