// SPDX-License-Identifier: GPL-3.0-or-later
// Moving on through the playlist when a file ends, and what happens after the last one.
#include <QAction>
#include <QMenu>

#include "app/TForm1.h"
#include "platform/NativeFileName.h"
#include "playback/TPasLibVlcPlayer.h"
#include "playlist/TForm2.h"
#include "widgets/TPanel.h"

void TForm1::PasLibVlcPlayer1MediaPlayerEndReached() {
  MenuUntertitel->menuAction()->setEnabled(false);
  MenuAudioSpur->menuAction()->setEnabled(false);
  PanelCover->show();
  pass_.FileEnded();
  PlaylistRows& rows = Form2->Rows();
  // Also when the ended file's row was removed while it played: the row after it comes next.
  const int next = rows.NextAfterNowPlaying();
  rows.ClearMarks();
  if (next >= 0 && next < rows.Count()) {
    StartRowAfterEnd(next, true);
    return;
  }
  const bool lastEnded = next >= 0;
  // A file that follows keeps the playback going: the desktop sees no stop between the two.
  if (LoopsBackToFirstRow()) {
    StartRowAfterEnd(0, false);
  } else {
    state_.SetState(PlayerState::Playback::Stopped);
  }
  if (lastEnded) RunAfterPlaybackAction();
}

// An empty list has no first row to loop back to. A list that has just been through every row
// without a file playing comes to rest as if looping were off, and the chosen action runs as usual.
bool TForm1::LoopsBackToFirstRow() {
  const int rowCount = Form2->Rows().Count();
  return MenuLoop->isChecked() && rowCount > 0 && !pass_.FullPassWithoutPlaying(rowCount);
}

void TForm1::StartRowAfterEnd(int row, bool selectRow) {
  PlaylistRows& rows = Form2->Rows();
  rows.SetImageIndex(row, PlaylistRows::kNowPlaying);
  if (selectRow) rows.Select(row);
  setWindowTitle(NativeFileName::Shown(rows.Path(row)));
  state_.SetMedia(rows.Path(row));
  PasLibVlcPlayer1->Play(rows.Path(row));
  PanelCover->hide();
}

// The program quits once the system has answered, whatever it said; the window stays alive meanwhile,
// as the system may first ask the user to authenticate.
void TForm1::RunAfterPlaybackAction() {
  if (MenuProgrammBeenden->isChecked()) {
    Terminate();
  } else if (MenuPCStandbyModus->isChecked()) {
    power_->Hibernate([this] { Terminate(); });
  } else if (MenuPCRunterfahren->isChecked()) {
    power_->PowerOff([this] { Terminate(); });
  }
}

void TForm1::MenuLoopClick() { MenuLoop->setChecked(!MenuLoop->isChecked()); }

void TForm1::SetLoop(bool loop) { MenuLoop->setChecked(loop); }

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
