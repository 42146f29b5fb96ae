/*
 * Moves or resizes a window while the left button is held. Begin offers the drag to the window
 * system first; only when that declines does an event filter on the whole application take over
 * and pass each pointer move to Follow. The filter is installed exactly while following_ is true,
 * and End undoes both.
 */
#include "app/WindowDrag.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "app/WorkAreaSnap.h"

WindowDrag::WindowDrag(QWidget* window) : window_(window) {}

WindowDrag::~WindowDrag() { End(); }

void WindowDrag::Begin(Qt::Edges edges) {
  // Mouse-move handlers call Begin again and again during one drag; a second start would reset the
  // reference point.
  if (following_) return;
  QWindow* handle = window_->windowHandle();
  if (!handle) return;
  const bool systemTookIt = edges ? handle->startSystemResize(edges) : handle->startSystemMove();
  if (systemTookIt) return;
  edges_ = edges;
  startPointer_ = QCursor::pos();
  startBounds_ = QRect(window_->pos(), window_->size());
  following_ = true;
  qApp->installEventFilter(this);
}

// While the window follows, the pointer's moves are the drag's only.
bool WindowDrag::eventFilter(QObject*, QEvent* event) {
  if (event->type() == QEvent::MouseMove) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    // Catches a release that never arrived here as an event.
    if (!mouse->buttons().testFlag(Qt::LeftButton)) {
      End();
      return false;
    }
    Follow(mouse->globalPosition().toPoint());
    return true;
  }
  if (event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
    End();
  return false;
}

void WindowDrag::Follow(QPoint pointer) {
  const QPoint delta = pointer - startPointer_;
  const QRect workArea = window_->screen()->availableGeometry();
  if (!edges_) {
    window_->move(WorkAreaSnap::Moved(startBounds_.translated(delta), workArea).topLeft());
    return;
  }
  // The top left corner stays put: only the right and bottom edges follow the pointer.
  QRect bounds = startBounds_;
  if (edges_.testFlag(Qt::RightEdge)) bounds.setWidth(bounds.width() + delta.x());
  if (edges_.testFlag(Qt::BottomEdge)) bounds.setHeight(bounds.height() + delta.y());
  window_->resize(WorkAreaSnap::Resized(bounds, workArea).size());
}

void WindowDrag::End() {
  if (!following_) return;
  following_ = false;
  qApp->removeEventFilter(this);
}
