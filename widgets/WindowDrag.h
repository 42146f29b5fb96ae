// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>

class QWidget;

// Lets a frameless window follow the pointer while the left button is held: moved whole, or
// resized by its right and bottom edges. The window manager does it where it will; without one
// the window follows the pointer's moves here, snapping to the monitor's work area.
class WindowDrag : public QObject {
  Q_OBJECT

 public:
  explicit WindowDrag(QWidget* window);
  ~WindowDrag() override;

  // No edges: the window moves. The window follows from the next move with the left button
  // held; the drag ends when the button is released.
  void Begin(Qt::Edges edges);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Gives the drag to the window manager from where it began; false where it will not take it.
  bool HandOver();
  void Follow(QPoint pointer);
  void End();

  QWidget* window_;
  Qt::Edges edges_;
  QPoint startPointer_;
  QRect startBounds_;
  bool armed_ = false;
  bool following_ = false;
};
