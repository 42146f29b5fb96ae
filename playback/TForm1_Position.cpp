// Time label, position bar, "Länge" cells, volume and launcher progress.
#include "app/TForm1.h"

void TForm1::Timer1Timer() {}
void TForm1::BGRAFlashProgressBar1MouseDown(Qt::MouseButton, int) {}
void TForm1::PasLibVlcPlayer1MediaPlayerStopped() {}
void TForm1::PasLibVlcPlayer1MediaPlayerVideoOutChanged(int) {}

// The display follows the refresh timer and the user, not the engine's time events.
void TForm1::PasLibVlcPlayer1MediaPlayerTimeChanged(qint64) {}
