// SPDX-License-Identifier: GPL-3.0-or-later
// What the window shows when a file ends, the loop and after-playback menu items, and the playlist window.
#include <QAction>
#include <QMenu>

#include "app/MainWindow.h"
#include "playlist/PlaylistWindow.h"
#include "widgets/AnchorPanel.h"

void MainWindow::ShowEndOfFile() {
  MenuUntertitel->menuAction()->setEnabled(false);
  MenuAudioSpur->menuAction()->setEnabled(false);
  PanelCover->show();
}

void MainWindow::ToggleLoop() { MenuLoop->trigger(); }

void MainWindow::ToggleQuitAfterLastRow() { MenuProgrammBeenden->trigger(); }

void MainWindow::ToggleHibernateAfterLastRow() { MenuPCStandbyModus->trigger(); }

void MainWindow::TogglePowerOffAfterLastRow() { MenuPCRunterfahren->trigger(); }

// The group takes the mark from the item chosen before; a click on the chosen item takes it back.
// Either order of the two items' toggles ends with the right choice.
void MainWindow::BindAfterLastRow(QAction* item, PlayerState::AfterPlayback action) {
  connect(item, &QAction::toggled, controller_.get(), [this, action](bool checked) {
    if (checked) return controller_->SetAfterLastRow(action);
    if (controller_->State().AfterLastRow() == action)
      controller_->SetAfterLastRow(PlayerState::AfterPlayback::Nothing);
  });
}

void MainWindow::ShowAfterLastRow() {
  using After = PlayerState::AfterPlayback;
  const After action = controller_->State().AfterLastRow();
  MenuProgrammBeenden->setChecked(action == After::Quit);
  MenuPCStandbyModus->setChecked(action == After::Hibernate);
  MenuPCRunterfahren->setChecked(action == After::PowerOff);
}

void MainWindow::ShowPlaylist() {
  Form2->move(x() + 50, y() + 50);
  Form2->show();
  Form2->raise();
  Form2->activateWindow();
}
