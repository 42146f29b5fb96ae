// Saving the subtitle tracks of the playing Matroska file beside it.
#include "app/TForm1.h"

void TForm1::MenuUntertitelSpeichernClick() {}
