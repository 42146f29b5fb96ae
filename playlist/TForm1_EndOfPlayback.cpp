// Moving on through the playlist when a file ends, and what happens after the last one.
#include <QAction>
#include <QMenu>

#include "app/TForm1.h"
#include "app/TPanel.h"
#include "playback/TPasLibVlcPlayer.h"
#include "playlist/TForm2.h"

void TForm1::PasLibVlcPlayer1MediaPlayerEndReached() {
  MenuUntertitel->menuAction()->setEnabled(false);
  MenuAudioSpur->menuAction()->setEnabled(false);
  PanelCover->show();
  PlaylistRows& rows = Form2->Rows();
  const int ended = rows.FirstMarked();
  bool lastEnded = false;
  if (ended >= 0) {
    rows.SetImageIndex(ended, PlaylistRows::kNoImage);
    if (ended + 1 < rows.Count()) {
      StartRowAfterEnd(ended + 1, true);
      return;
    }
    lastEnded = true;
  }
  // An empty list has no first row to loop back to.
  if (MenuLoop->isChecked() && rows.Count() > 0) StartRowAfterEnd(0, false);
  if (lastEnded) RunAfterPlaybackAction();
}

void TForm1::StartRowAfterEnd(int row, bool selectRow) {
  PlaylistRows& rows = Form2->Rows();
  rows.SetImageIndex(row, PlaylistRows::kNowPlaying);
  if (selectRow) rows.Select(row);
  setWindowTitle(rows.Path(row));
  PasLibVlcPlayer1->Play(rows.Path(row));
  PanelCover->hide();
}

// The power actions return once the system has answered, whatever it said; the program quits anyway.
void TForm1::RunAfterPlaybackAction() {
  if (MenuProgrammBeenden->isChecked()) {
    Terminate();
  } else if (MenuPCStandbyModus->isChecked()) {
    power_->Hibernate();
    Terminate();
  } else if (MenuPCRunterfahren->isChecked()) {
    power_->PowerOff();
    Terminate();
  }
}

void TForm1::MenuLoopClick() { MenuLoop->setChecked(!MenuLoop->isChecked()); }

void TForm1::MenuProgrammBeendenClick() {
  MenuProgrammBeenden->setChecked(!MenuProgrammBeenden->isChecked());
  MenuPCStandbyModus->setChecked(false);
  MenuPCRunterfahren->setChecked(false);
}

void TForm1::MenuPCStandbyModusClick() {
  MenuPCStandbyModus->setChecked(!MenuPCStandbyModus->isChecked());
  MenuProgrammBeenden->setChecked(false);
  MenuPCRunterfahren->setChecked(false);
}

void TForm1::MenuPCRunterfahrenClick() {
  MenuPCRunterfahren->setChecked(!MenuPCRunterfahren->isChecked());
  MenuProgrammBeenden->setChecked(false);
  MenuPCStandbyModus->setChecked(false);
}

void TForm1::MenuItem2Click() {
  Form2->move(x() + 50, y() + 50);
  Form2->show();
  Form2->raise();
  Form2->activateWindow();
}
