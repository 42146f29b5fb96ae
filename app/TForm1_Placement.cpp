// SPDX-License-Identifier: GPL-3.0-or-later
// Where the window stands, how it is moved and resized, and full screen.
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QTimer>

#include "app/TForm1.h"
#include "widgets/AppCursor.h"
#include "widgets/ResizeZone.h"
#include "widgets/TBCFluentSlider.h"
#include "widgets/TBGRAFlashProgressBar.h"
#include "widgets/TImage.h"
#include "widgets/TPanel.h"

namespace {

constexpr int kTopBarZone = 20;
constexpr int kBottomBarZone = 20;
constexpr int kWindowEdgeZone = 8;

}  // namespace

// A coordinate of exactly 0 is replaced by 200, each axis by itself: (0, 0) ends at (200, 200),
// (0, 50) at (200, 50). The timer stops first, so one start gives one correction.
void TForm1::Timer2Timer() {
  Timer2->stop();
  if (y() == 0) move(x(), 200);
  if (x() == 0) move(200, y());
}

// Adding the flag keeps a maximized or full-screen state for when the window is restored.
void TForm1::Image6Click() { setWindowState(windowState() | Qt::WindowMinimized); }

void TForm1::Image4Click() { Terminate(); }

bool TForm1::IsNormalState() const {
  return !(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

void TForm1::PasLibVlcPlayer1DblClick() {
  if (!IsFullScreen()) {
    EnterFullScreen();
  } else {
    LeaveFullScreen();
  }
}

// The drag begins at the first move with the button held, not at the press.
void TForm1::Panel3MouseMove(Qt::MouseButtons buttons, QPoint pos) {
  if (!IsNormalState()) return;
  const bool leftHeld = buttons.testFlag(Qt::LeftButton);
  // In a bar 800 wide the strip starts at x = 780. Down to y = 20 a drag there resizes both ways,
  // below that only the width; left of the strip it moves the window.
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

void TForm1::Panel2MouseMove(Qt::MouseButtons, QPoint) {
  AppCursor::Reveal();
  TrackResize();
}

void TForm1::Image7MouseMove(Qt::MouseButtons, QPoint) {
  TrackResize();
  AppCursor::Reveal();
}

void TForm1::Image7Click() { RefreshBottomBar(); }

void TForm1::Image7MouseUp() {
  repaint();
  QCoreApplication::processEvents();
}

void TForm1::FormMouseUp() { setCursor(Qt::ArrowCursor); }

Qt::Edges TForm1::WindowEdgesAt(QPoint pos) const {
  if (!IsNormalState()) return {};
  return ResizeZone::EdgesAt(pos, size(), kWindowEdgeZone);
}

void TForm1::BeginEdgeResize(QPoint pos) {
  const Qt::Edges edges = WindowEdgesAt(pos);
  // Without edges Begin would start a move, so a press away from the window's edges must not reach
  // it.
  if (edges) UserDrag.Begin(edges);
}

void TForm1::EnterFullScreen() {
  // Taken before the state changes, since position and size are those of the full screen
  // afterwards. The check mark of MenuIAnAus is kept while the bars are hidden, so that
  // LeaveFullScreen can restore them.
  SavedBounds = QRect(pos(), size());
  Panel2->hide();
  Panel3->hide();
  setWindowState(Qt::WindowFullScreen);
  MenuIAnAus->setEnabled(false);
}

void TForm1::LeaveFullScreen() {
  setWindowState(Qt::WindowNoState);
  resize(SavedBounds.size());
  move(SavedBounds.topLeft());
  MenuIAnAus->setEnabled(true);
  Panel2->setVisible(MenuIAnAus->isChecked());
  Panel3->setVisible(MenuIAnAus->isChecked());
}

// The left button is read as it is now, so a drag ends at the first move after its release.
void TForm1::TrackResize() {
  const QPoint pointer = QCursor::pos();
  const bool leftHeld = QGuiApplication::mouseButtons().testFlag(Qt::LeftButton);
  if (!leftHeld) Resizing = false;
  // A resize under way returns before the edge test, so it goes on even when the pointer leaves
  // the edge zone.
  if (Resizing) {
    FollowResize(pointer);
    return;
  }
  if (IsNormalState()) {
    const Qt::Edges edges = ResizeZone::EdgesAt(mapFromGlobal(pointer), size(), kBottomBarZone);
    setCursor(ResizeZone::ShapeFor(edges));
    if (edges && leftHeld) StartResizeTracking(pointer, edges);
  }
  RefreshBottomBar();
}

void TForm1::StartResizeTracking(QPoint pointer, Qt::Edges edges) {
  Resizing = true;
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

// Measures from the start of the drag rather than from the last move, so a size the window refuses
// adds no lasting offset. From 800x500 with the pointer 30 right and 10 down, WidthOnly gives
// 830x500 and Both 830x510.
void TForm1::FollowResize(QPoint pointer) {
  const QPoint delta = pointer - ResizeStartPos;
  if (ResizeMode != TResizeMode::HeightOnly) resize(ResizeStartSize.width() + delta.x(), height());
  if (ResizeMode != TResizeMode::WidthOnly) resize(width(), ResizeStartSize.height() + delta.y());
}

// repaint() draws at once, where update() would wait for the event loop.
void TForm1::RefreshBottomBar() {
  for (QWidget* control : std::initializer_list<QWidget*>{BGRAFlashProgressBar1, Panel2, Image7, Image1,
                                                          Image2, BCFluentSlider1})
    control->repaint();
}
