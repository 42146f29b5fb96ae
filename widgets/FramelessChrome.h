// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QRect>

#include "widgets/WindowDrag.h"

class QWidget;

// What a window frame would do for the borderless window: a drag on the top bar or the picture
// moves it, a drag at its right and bottom edges resizes it (all through one WindowDrag), a double
// click on the picture toggles full screen, and in full screen the bottom bar follows the pointer.
class FramelessChrome : public QObject {
  Q_OBJECT

 public:
  struct Parts {
    QWidget* window;
    QWidget* topBar;
    QWidget* bottomBar;
    QWidget* grip;
    QWidget* picture;
  };

  explicit FramelessChrome(const Parts& parts);

  // A borderless window maximised is meant to cover the taskbar; an X11 window manager leaves its
  // panels in view of a maximised window and hides them only from a window in its full-screen
  // state. So that state is what full screen means here.
  bool IsFullScreen() const;
  void EnterFullScreen();
  void LeaveFullScreen();
  void ToggleFullScreen();
  // The bars of the normal window; full screen hides them until it ends.
  void ShowBars(bool shown);
  // A press on the window's own surface, near its edges.
  void BeginEdgeResize(QPoint pos);

 signals:
  void FullScreenChanged(bool fullScreen);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool IsNormalState() const;
  Qt::Edges WindowEdgesAt(QPoint pos) const;
  void TopBarMouseMove(Qt::MouseButtons buttons, QPoint pos);
  void BottomBarMouseMove(Qt::MouseButtons buttons, QPoint pos);
  void WindowMouseMove(QPoint pos);
  void PictureMouseMove(QPoint pos);
  void PicturePressed(Qt::MouseButton button);

  Parts parts_;
  WindowDrag drag_;
  QRect savedBounds_;
  bool barsShown_ = true;
};
