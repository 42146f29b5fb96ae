// Where the window stands, how it is moved and resized, and full screen.
#include <QTimer>

#include "app/TForm1.h"

void TForm1::Timer2Timer() {
  Timer2->stop();
  if (y() == 0) move(x(), 200);
  if (x() == 0) move(200, y());
}

void TForm1::Image6Click() { setWindowState(windowState() | Qt::WindowMinimized); }

void TForm1::Image4Click() { Terminate(); }

void TForm1::PasLibVlcPlayer1DblClick() {}
void TForm1::Panel3MouseMove(Qt::MouseButtons, QPoint) {}
void TForm1::Panel2MouseMove(Qt::MouseButtons, QPoint) {}
void TForm1::Image7MouseMove(Qt::MouseButtons, QPoint) {}
void TForm1::Image7Click() {}
void TForm1::Image7MouseUp() {}
void TForm1::FormMouseUp() {}
void TForm1::BeginEdgeResize(QPoint) {}
void TForm1::EnterFullScreen() {}
void TForm1::LeaveFullScreen() {}
void TForm1::TrackResize() {}
void TForm1::RefreshBottomBar() {}
