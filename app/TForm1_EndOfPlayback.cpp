// SPDX-License-Identifier: GPL-3.0-or-later
// What the window shows when a file ends, the loop and after-playback menu items, and the playlist window.
#include <QAction>
#include <QMenu>

#include "app/TForm1.h"
#include "playlist/TForm2.h"
#include "widgets/TPanel.h"

void TForm1::PasLibVlcPlayer1MediaPlayerEndReached() {
  MenuUntertitel->menuAction()->setEnabled(false);
  MenuAudioSpur->menuAction()->setEnabled(false);
  PanelCover->show();
}

void TForm1::MenuLoopClick() { MenuLoop->trigger(); }

void TForm1::MenuProgrammBeendenClick() { MenuProgrammBeenden->trigger(); }

void TForm1::MenuPCStandbyModusClick() { MenuPCStandbyModus->trigger(); }

void TForm1::MenuPCRunterfahrenClick() { MenuPCRunterfahren->trigger(); }

// The group takes the mark from the item chosen before; a click on the chosen item takes it back.
// Either order of the two items' toggles ends with the right choice.
void TForm1::BindAfterLastRow(QAction* item, PlayerState::AfterPlayback action) {
  connect(item, &QAction::toggled, controller_.get(), [this, action](bool checked) {
    if (checked) return controller_->SetAfterLastRow(action);
    if (controller_->State().AfterLastRow() == action)
      controller_->SetAfterLastRow(PlayerState::AfterPlayback::Nothing);
  });
}

void TForm1::ShowAfterLastRow() {
  using After = PlayerState::AfterPlayback;
  const After action = controller_->State().AfterLastRow();
  MenuProgrammBeenden->setChecked(action == After::Quit);
  MenuPCStandbyModus->setChecked(action == After::Hibernate);
  MenuPCRunterfahren->setChecked(action == After::PowerOff);
}

void TForm1::MenuItem2Click() {
  Form2->move(x() + 50, y() + 50);
  Form2->show();
  Form2->raise();
  Form2->activateWindow();
}
