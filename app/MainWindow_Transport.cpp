// SPDX-License-Identifier: GPL-3.0-or-later
// Play/pause buttons, presses on the video, the keys, and bringing the window forward.
#include <QTimer>

#include "app/MainWindow.h"
#include "platform/LaunchFeedback.h"

namespace {

constexpr qint64 kSeekStepMs = 3000;

}  // namespace

void MainWindow::PlayClicked() {
  controller_->TogglePlayPause();
  if (!Timer1->isActive()) Timer1->start();
  RefreshDisplay();
}

void MainWindow::PauseClicked() {
  controller_->TogglePlayPause();
  RefreshDisplay();
}

void MainWindow::VideoPressed(Qt::MouseButton button) {
  if (button != Qt::RightButton) controller_->TogglePlayPause();
  if (button == Qt::LeftButton && IsNormalState()) UserDrag.Begin({});
}

// Every key refreshes the display; true when the key was used here.
bool MainWindow::HandleKey(int key) {
  bool used = true;
  switch (key) {
    case Qt::Key_Escape:
      used = IsFullScreen();
      if (used) LeaveFullScreen();
      break;
    case Qt::Key_Space:
    case Qt::Key_Up:
    case Qt::Key_Down: controller_->TogglePlayPause(); break;
    case Qt::Key_Left: controller_->SeekBy(-kSeekStepMs); break;
    case Qt::Key_Right: controller_->SeekBy(kSeekStepMs); break;
    default: used = false;
  }
  RefreshDisplay();
  return used;
}

void MainWindow::Raise(const QByteArray& startupId) {
  setWindowState(windowState() & ~Qt::WindowMinimized);
  show();
  raise();
  LaunchFeedback::Activate(windowHandle(), startupId);
}
