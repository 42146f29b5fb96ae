// SPDX-License-Identifier: GPL-3.0-or-later
// Where the window stands, how it is moved and resized, and full screen.
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QTimer>

#include "app/MainWindow.h"
#include "widgets/AnchorPanel.h"
#include "widgets/AppCursor.h"
#include "widgets/BarButton.h"
#include "widgets/Picture.h"
#include "widgets/PositionBar.h"
#include "widgets/ResizeZone.h"
#include "widgets/VolumeSlider.h"

namespace {

// Moves and resizes the window by two routes and switches full screen. UserDrag handles drags
// begun on the top bar or at the window's edges. Over the bottom bar and the grip, TrackResize
// notes the pointer and size at the start, and FollowResize sizes the window from them at each
// move. Both routes start only in the normal state. EnterFullScreen must run before
// LeaveFullScreen, which restores the SavedBounds it stored.
constexpr int kTopBarZone = 20;
constexpr int kBottomBarZone = 20;
constexpr int kWindowEdgeZone = 8;

}  // namespace

void MainWindow::PlaceAfterStart() {
  Timer2->stop();
  // Only a coordinate of exactly 0 is replaced: (50, 0) becomes (50, 200).
  if (y() == 0) move(x(), 200);
  if (x() == 0) move(200, y());
}

// Adding the flag keeps the others, so a maximised window is still maximised when restored.
void MainWindow::MinimiseClicked() { setWindowState(windowState() | Qt::WindowMinimized); }

void MainWindow::CloseClicked() { Terminate(); }

bool MainWindow::IsNormalState() const {
  return !(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

void MainWindow::VideoDoubleClicked() {
  if (!IsFullScreen()) {
    EnterFullScreen();
  } else {
    LeaveFullScreen();
  }
}

// The drag begins at the first move with the button held, not at the press.
void MainWindow::TopBarMouseMove(Qt::MouseButtons buttons, QPoint pos) {
  if (!IsNormalState()) return;
  const bool leftHeld = buttons.testFlag(Qt::LeftButton);
  // On a bar 800 wide the strip starts at x = 780; there y up to 20 resizes right and bottom
  // together, a greater y the right edge alone.
  const bool rightStrip = pos.x() >= Panel3->width() - kTopBarZone;
  if (rightStrip && pos.y() <= kTopBarZone) {
    if (leftHeld) UserDrag.Begin(Qt::RightEdge | Qt::BottomEdge);
  } else if (rightStrip) {
    if (leftHeld) UserDrag.Begin(Qt::RightEdge);
  } else {
    Panel3->setCursor(Qt::ArrowCursor);
    if (leftHeld) UserDrag.Begin({});
  }
}

void MainWindow::BottomBarMouseMove(Qt::MouseButtons, QPoint) {
  AppCursor::Reveal();
  TrackResize();
}

void MainWindow::GripMouseMove(Qt::MouseButtons, QPoint) {
  TrackResize();
  AppCursor::Reveal();
}

void MainWindow::GripClicked() { RefreshBottomBar(); }

void MainWindow::GripReleased() {
  repaint();
  QCoreApplication::processEvents();
}

void MainWindow::EdgeResizeReleased() { setCursor(Qt::ArrowCursor); }

Qt::Edges MainWindow::WindowEdgesAt(QPoint pos) const {
  if (!IsNormalState()) return {};
  return ResizeZone::EdgesAt(pos, size(), kWindowEdgeZone);
}

void MainWindow::BeginEdgeResize(QPoint pos) {
  const Qt::Edges edges = WindowEdgesAt(pos);
  if (edges) UserDrag.Begin(edges);
}

void MainWindow::EnterFullScreen() {
  // Must come before the state change, after which pos() and size() may describe the full-screen
  // window.
  SavedBounds = QRect(pos(), size());
  Panel2->hide();
  Panel3->hide();
  setWindowState(Qt::WindowFullScreen);
  MenuIAnAus->setEnabled(false);
}

void MainWindow::LeaveFullScreen() {
  setWindowState(Qt::WindowNoState);
  resize(SavedBounds.size());
  move(SavedBounds.topLeft());
  MenuIAnAus->setEnabled(true);
  // The check mark is untouched by EnterFullScreen, so bars switched off before stay off.
  Panel2->setVisible(MenuIAnAus->isChecked());
  Panel3->setVisible(MenuIAnAus->isChecked());
}

// The left button is read as it is now, so a drag ends at the first move after its release.
void MainWindow::TrackResize() {
  const QPoint pointer = QCursor::pos();
  const bool leftHeld = QGuiApplication::mouseButtons().testFlag(Qt::LeftButton);
  if (!leftHeld) Resizing = false;
  if (Resizing) {
    FollowResize(pointer);
    return;
  }
  if (IsNormalState()) {
    // Mapped from the screen, because the moves arrive in the coordinates of the bar or the grip,
    // not the window's.
    const Qt::Edges edges = ResizeZone::EdgesAt(mapFromGlobal(pointer), size(), kBottomBarZone);
    setCursor(ResizeZone::ShapeFor(edges));
    if (edges && leftHeld) StartResizeTracking(pointer, edges);
  }
  RefreshBottomBar();
}

void MainWindow::StartResizeTracking(QPoint pointer, Qt::Edges edges) {
  Resizing = true;
  // Compared whole: the bottom right corner carries both flags, matches neither test and gets
  // Both.
  if (edges == Qt::RightEdge) {
    ResizeMode = TResizeMode::WidthOnly;
  } else if (edges == Qt::BottomEdge) {
    ResizeMode = TResizeMode::HeightOnly;
  } else {
    ResizeMode = TResizeMode::Both;
  }
  ResizeStartPos = pointer;
  ResizeStartSize = size();
}

void MainWindow::FollowResize(QPoint pointer) {
  // Counted from the start of the drag, not the last move: from 800x600, a pointer 30 right and 10
  // up gives 830x590 in Both.
  const QPoint delta = pointer - ResizeStartPos;
  if (ResizeMode != TResizeMode::HeightOnly) resize(ResizeStartSize.width() + delta.x(), height());
  if (ResizeMode != TResizeMode::WidthOnly) resize(width(), ResizeStartSize.height() + delta.y());
}

void MainWindow::RefreshBottomBar() {
  for (QWidget* control : std::initializer_list<QWidget*>{BGRAFlashProgressBar1, Panel2, Image7, Image1,
                                                          Image2, BCFluentSlider1})
    control->repaint();
}
