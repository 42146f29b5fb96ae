// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/WindowDrag.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "platform/WindowManagerMoveResize.h"
#include "widgets/WorkAreaSnap.h"

WindowDrag::WindowDrag(QWidget* window) : window_(window) {}

WindowDrag::~WindowDrag() { End(); }

// Nothing is handed over at the press itself: a window manager that took the pointer there
// would swallow the second click of a double click.
void WindowDrag::Begin(Qt::Edges edges) {
  if (armed_) return;
  edges_ = edges;
  startPointer_ = QCursor::pos();
  startBounds_ = QRect(window_->pos(), window_->size());
  armed_ = true;
  following_ = false;
  qApp->installEventFilter(this);
}

bool WindowDrag::eventFilter(QObject*, QEvent* event) {
  if (event->type() == QEvent::MouseMove) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (!mouse->buttons().testFlag(Qt::LeftButton)) {
      End();
      return false;
    }
    // The moves of a drag are the drag's only, also the one that hands it over.
    if (!following_ && HandOver()) {
      End();
      return true;
    }
    following_ = true;
    Follow(mouse->globalPosition().toPoint());
    return true;
  }
  if (event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
    End();
  return false;
}

bool WindowDrag::HandOver() {
  return WindowManagerMoveResize::Start(window_->windowHandle(), startPointer_, edges_);
}

void WindowDrag::Follow(QPoint pointer) {
  const QPoint delta = pointer - startPointer_;
  const QRect workArea = window_->screen()->availableGeometry();
  if (!edges_) {
    window_->move(WorkAreaSnap::Moved(startBounds_.translated(delta), workArea).topLeft());
    return;
  }
  QRect bounds = startBounds_;
  if (edges_.testFlag(Qt::RightEdge)) bounds.setWidth(bounds.width() + delta.x());
  if (edges_.testFlag(Qt::BottomEdge)) bounds.setHeight(bounds.height() + delta.y());
  window_->resize(WorkAreaSnap::Resized(bounds, workArea).size());
}

void WindowDrag::End() {
  if (!armed_) return;
  armed_ = false;
  following_ = false;
  qApp->removeEventFilter(this);
}
