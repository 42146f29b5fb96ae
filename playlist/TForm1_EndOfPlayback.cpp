// Moving on through the playlist when a file ends, and what happens after the last one.
#include <QAction>

#include "app/TForm1.h"
#include "playlist/TForm2.h"

void TForm1::PasLibVlcPlayer1MediaPlayerEndReached() {}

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
