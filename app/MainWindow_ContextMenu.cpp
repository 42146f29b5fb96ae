// SPDX-License-Identifier: GPL-3.0-or-later
// The context menu of the video and the info window.
#include <QAction>
#include <QMenu>

#include "app/MainWindow.h"
#include "menu/InfoWindow.h"
#include "widgets/AnchorPanel.h"
#include "widgets/AppCursor.h"

namespace {

// The set heights of the two bars (35 + 20), never measured: a start that shows the bars
// again leaves the height alone, and the next "Menü" takes the same amount once more.
constexpr int kBarsHeight = 55;

}  // namespace

void MainWindow::PrepareContextMenu() {
  AppCursor::Reveal();
  BuildSubtitleMenu(MenuUntertitel);
  BuildAudioTrackMenu(MenuAudioSpur);
}

void MainWindow::ToggleBars() {
  if (IsFullScreen()) return;
  const bool showBars = !MenuIAnAus->isChecked();
  MenuIAnAus->setChecked(showBars);
  Panel2->setVisible(showBars);
  Panel3->setVisible(showBars);
  resize(width(), height() + (showBars ? kBarsHeight : -kBarsHeight));
}

void MainWindow::ShowInfo() {
  Form3->move(x() + 50, y() + 50);
  // Window modality keeps the main window from input without a nested loop, so playback goes on.
  Form3->setWindowModality(Qt::ApplicationModal);
  Form3->show();
}

void MainWindow::QuitFromMenu() { Terminate(); }
