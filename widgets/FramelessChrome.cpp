// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/FramelessChrome.h"

#include <QMouseEvent>
#include <QWidget>

#include "widgets/ResizeZone.h"

namespace {

// Gives a window moving, resizing and full screen by watching the mouse events of the window, its
// two bars and the picture. The event filter hands each event to a handler for the widget
// concerned, which works out the edges under the pointer and starts a drag or changes the cursor.
// Dragging is limited to the normal window state. Full screen hides both bars and keeps the former
// bounds and the wanted bar visibility for the way back.
constexpr int kTopBarZone = 20;
constexpr int kBottomBarZone = 20;
constexpr int kWindowEdgeZone = 8;
// In full screen with a picture 1080 pixels high, the bottom bar appears from y = 980 on.
constexpr int kBottomBarReach = 100;

}  // namespace

FramelessChrome::FramelessChrome(const Parts& parts)
    : QObject(parts.window), parts_(parts), drag_(parts.window) {
  // These four parts must not be null. Tracking makes moves arrive without a pressed button, which
  // the cursor shapes and the full screen bar depend on.
  for (QWidget* part : {parts.window, parts.topBar, parts.bottomBar, parts.picture}) {
    part->setMouseTracking(true);
    part->installEventFilter(this);
  }
  // Only the bars' own strips show resize arrows; the picture never takes them over.
  for (QWidget* part : {parts.topBar, parts.picture}) part->setCursor(Qt::ArrowCursor);
}

bool FramelessChrome::IsFullScreen() const {
  return parts_.window->windowState().testFlag(Qt::WindowFullScreen);
}

bool FramelessChrome::IsNormalState() const {
  return !(parts_.window->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

void FramelessChrome::EnterFullScreen() {
  // Has to be read before the state changes, as the window then takes the screen's size.
  // barsShown_ is left alone, so that leaving can restore it.
  savedBounds_ = QRect(parts_.window->pos(), parts_.window->size());
  parts_.bottomBar->hide();
  parts_.topBar->hide();
  parts_.window->setWindowState(Qt::WindowFullScreen);
  emit FullScreenChanged(true);
}

void FramelessChrome::LeaveFullScreen() {
  // The state must change first: ShowBars does nothing visible while the window still counts as
  // full screen.
  parts_.window->setWindowState(Qt::WindowNoState);
  parts_.window->resize(savedBounds_.size());
  parts_.window->move(savedBounds_.topLeft());
  // Also hides a bottom bar that the pointer had brought up in full screen, if the bars are
  // switched off.
  ShowBars(barsShown_);
  emit FullScreenChanged(false);
}

void FramelessChrome::ToggleFullScreen() {
  if (IsFullScreen()) {
    LeaveFullScreen();
  } else {
    EnterFullScreen();
  }
}

void FramelessChrome::ShowBars(bool shown) {
  barsShown_ = shown;
  // In full screen the wish is only remembered; LeaveFullScreen applies it.
  if (IsFullScreen()) return;
  parts_.bottomBar->setVisible(shown);
  parts_.topBar->setVisible(shown);
}

void FramelessChrome::BeginEdgeResize(QPoint pos) {
  const Qt::Edges edges = WindowEdgesAt(pos);
  if (edges) drag_.Begin(edges);
}

Qt::Edges FramelessChrome::WindowEdgesAt(QPoint pos) const {
  if (!IsNormalState()) return {};
  return ResizeZone::EdgesAt(pos, parts_.window->size(), kWindowEdgeZone);
}

bool FramelessChrome::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  // Only these types go further, which makes the cast to QMouseEvent below valid.
  if (type != QEvent::MouseMove && type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick)
    return false;
  const auto* mouse = static_cast<QMouseEvent*>(event);
  const QPoint pos = mouse->position().toPoint();
  if (type == QEvent::MouseMove) {
    if (watched == parts_.topBar) TopBarMouseMove(mouse->buttons(), pos);
    if (watched == parts_.bottomBar) BottomBarMouseMove(mouse->buttons(), pos);
    if (watched == parts_.window) WindowMouseMove(pos);
    if (watched == parts_.picture) PictureMouseMove(pos);
  } else if (type == QEvent::MouseButtonPress) {
    if (watched == parts_.picture) PicturePressed(mouse->button());
    // A press that a child ignored travels up to the window too; childAt rules it out, so that
    // only the window's bare surface resizes.
    if (watched == parts_.window && !parts_.window->childAt(pos)) BeginEdgeResize(pos);
  } else if (watched == parts_.picture) {
    // Only a double click is left here, and any mouse button counts.
    ToggleFullScreen();
  }
  // Nothing is swallowed: the watched widgets still get every event themselves.
  return false;
}

// The drag begins at the first move with the button held, not at the press.
void FramelessChrome::TopBarMouseMove(Qt::MouseButtons buttons, QPoint pos) {
  if (!IsNormalState() || !buttons.testFlag(Qt::LeftButton)) return;
  // In a bar 500 pixels wide the strip starts at x = 480.
  const bool rightStrip = pos.x() >= parts_.topBar->width() - kTopBarZone;
  if (rightStrip && pos.y() <= kTopBarZone) {
    drag_.Begin(Qt::RightEdge | Qt::BottomEdge);
  } else if (rightStrip) {
    drag_.Begin(Qt::RightEdge);
  } else {
    drag_.Begin({});
  }
}

// The bar's own surface and the grip resize from the window's right and bottom strips; the
// other controls on the bar keep their moves.
void FramelessChrome::BottomBarMouseMove(Qt::MouseButtons buttons, QPoint pos) {
  const QWidget* under = parts_.bottomBar->childAt(pos);
  // childAt returns null over the bar's bare surface, which therefore passes.
  if (under && under != parts_.grip) return;
  // Stays empty outside the normal state, so that the cursor shape is still updated but no drag
  // begins.
  Qt::Edges edges;
  if (IsNormalState())
    edges = ResizeZone::EdgesAt(parts_.bottomBar->mapTo(parts_.window, pos), parts_.window->size(),
                                kBottomBarZone);
  parts_.bottomBar->setCursor(ResizeZone::ShapeFor(edges));
  if (edges && buttons.testFlag(Qt::LeftButton)) drag_.Begin(edges);
}

void FramelessChrome::WindowMouseMove(QPoint pos) {
  if (parts_.window->childAt(pos)) return;  // a child's move passed on up
  // Runs for moves without a button as well, so the shape is set anew once the pointer leaves the
  // edge zone.
  parts_.window->setCursor(ResizeZone::ShapeFor(WindowEdgesAt(pos)));
}

void FramelessChrome::PictureMouseMove(QPoint pos) {
  if (!IsFullScreen()) return;
  // Measured on the picture's height now: a shown bar shortens it, so the bar stays a little longer.
  const bool nearBottom = pos.y() >= parts_.picture->height() - kBottomBarReach;
  // Acts only on a change, not at every move.
  if (parts_.bottomBar->isVisible() != nearBottom) parts_.bottomBar->setVisible(nearBottom);
}

void FramelessChrome::PicturePressed(Qt::MouseButton button) {
  // The press that opens a double click comes through here as well, before ToggleFullScreen runs.
  if (button == Qt::LeftButton && IsNormalState()) drag_.Begin({});
}
