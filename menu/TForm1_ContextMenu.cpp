// The context menu of the video and the info window.
#include "app/TForm1.h"

void TForm1::PopupMenu1Popup() {}
void TForm1::MenuIAnAusClick() {}
void TForm1::MenuInfoClick() {}

void TForm1::MenuItem1Click() { Terminate(); }
