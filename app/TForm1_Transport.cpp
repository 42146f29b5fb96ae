// Play/pause buttons, presses on the video and the keys.
#include <QTimer>

#include "app/TForm1.h"
#include "playback/EngineBackend.h"

// Two separate tests: a pause request is carried out later, so the second reading still says
// Playing and does not resume at once.
void TForm1::TogglePlayPause() {
  if (Engine().State() == EngineState::Playing) Engine().Pause();
  if (Engine().State() == EngineState::Paused) Engine().Resume();
}

void TForm1::Image1Click() {
  TogglePlayPause();
  if (!Timer1->isActive()) Timer1->start();
  Timer1Timer();
}

void TForm1::Image2Click() {
  TogglePlayPause();
  Timer1Timer();
}

void TForm1::PasLibVlcPlayer1MouseDown(Qt::MouseButton) {}
void TForm1::FormKeyDown(quint16&) {}
