// SPDX-License-Identifier: GPL-3.0-or-later
// The pointer hides itself over the picture; in full screen the bottom bar follows the pointer.
#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QTimer>

#include "app/MainWindow.h"
#include "widgets/AnchorPanel.h"
#include "widgets/AppCursor.h"
#include "widgets/VideoView.h"

namespace {

constexpr int kBottomBarReach = 100;

// A menu the user is reading: hiding the pointer there would leave it lost in the menu.
bool PopupMenuUnderPointer() {
  const QWidget* under = QApplication::widgetAt(QCursor::pos());
  return under && qobject_cast<const QMenu*>(under->window());
}

}  // namespace

void MainWindow::HideIdlePointer() {
  Timer3->stop();
  if (PopupMenuUnderPointer()) {
    AppCursor::Reveal();
    Timer3->start();
  } else {
    AppCursor::Hide();
  }
}

void MainWindow::VideoMouseMove(Qt::MouseButtons, QPoint pos) {
  AppCursor::Reveal();
  Timer3->start();
  if (!IsFullScreen()) return;
  // Measured on the video's height now: a shown bar shortens it, so the bar stays a little longer.
  const bool nearBottom = pos.y() >= PasLibVlcPlayer1->height() - kBottomBarReach;
  if (Panel2->isVisible() != nearBottom) Panel2->setVisible(nearBottom);
}
