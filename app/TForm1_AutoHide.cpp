// The pointer hides itself over the picture; in full screen the bottom bar follows the pointer.
#include "app/TForm1.h"

void TForm1::Timer3Timer() {}
void TForm1::PasLibVlcPlayer1MouseMove(Qt::MouseButtons, QPoint) {}
