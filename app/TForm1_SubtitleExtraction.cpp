// SPDX-License-Identifier: GPL-3.0-or-later
// Saving the subtitle tracks of the playing Matroska file beside it.
#include "app/TForm1.h"
#include "menu/SubtitleExtraction.h"
#include "playlist/TForm2.h"

void TForm1::MenuUntertitelSpeichernClick() {
  const int row = Form2->Rows().FirstMarked();
  if (row >= 0) SubtitleExtractor.Start(Form2->Rows().Path(row));
}
