// SPDX-License-Identifier: GPL-3.0-or-later
// Play/pause buttons, presses on the video, the keys and the desktop's media controls.
#include <QTimer>

#include "app/KeyCodes.h"
#include "app/TForm1.h"
#include "platform/LaunchFeedback.h"
#include "playback/EngineBackend.h"
#include "playback/MediaTime.h"
#include "playlist/TForm2.h"
#include "widgets/TBCFluentSlider.h"

namespace {

constexpr qint64 kSeekStepMs = 3000;

// libVLC takes a time before the start or past the end as it is and then reports times outside the file.
// Gives the time sought.
qint64 SeekBy(EngineBackend& engine, qint64 stepMs) {
  const qint64 target = ClampToMedia(engine.Time() + stepMs, engine.Length());
  engine.SetTime(target);
  return target;
}

}  // namespace

// One reading: libVLC's input thread may carry out the pause and report it before a second
// reading, which would then resume at once and lose the press.
void TForm1::TogglePlayPause() {
  const EngineState state = Engine().State();
  if (state == EngineState::Playing) Engine().Pause();
  if (state == EngineState::Paused) Engine().Resume();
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

void TForm1::PasLibVlcPlayer1MouseDown(Qt::MouseButton button) {
  if (button != Qt::RightButton) TogglePlayPause();
  if (button == Qt::LeftButton && IsNormalState()) UserDrag.Begin({});
}

void TForm1::FormKeyDown(quint16& key) {
  switch (key) {
    case KeyCodes::kEscape:
      if (IsFullScreen()) {
        LeaveFullScreen();
        key = 0;
      }
      break;
    case KeyCodes::kSpace:
    case KeyCodes::kUp:
    case KeyCodes::kDown:
      TogglePlayPause();
      key = 0;
      break;
    case KeyCodes::kLeft:
      state_.ReportSeek(SeekBy(Engine(), -kSeekStepMs));
      key = 0;
      break;
    case KeyCodes::kRight:
      state_.ReportSeek(SeekBy(Engine(), kSeekStepMs));
      key = 0;
      break;
  }
  Timer1Timer();
}

void TForm1::StopPlayback() { Engine().Stop(); }

// The same path as a double click on the row.
void TForm1::StartRow(int row) {
  PlaylistRows& rows = Form2->Rows();
  if (row < 0 || row >= rows.Count()) return;
  rows.Select(row);
  Form2->ListView1DblClick();
}

void TForm1::SeekTo(qint64 ms) {
  Engine().SetTime(ms);
  state_.ReportSeek(ms);
  Timer1Timer();
}

qint64 TForm1::PlaybackTimeMs() const { return ClampToMedia(Engine().Time(), Engine().Length()); }

void TForm1::OpenFile(const QString& path) { FormDropFiles({path}); }

// The slider is the volume's one home; the window hands it to the engine as it does after a drag.
void TForm1::SetVolume(int volume) { BCFluentSlider1->setValue(volume); }

void TForm1::Quit() { MenuItem1Click(); }

void TForm1::Raise(const QByteArray& startupId) {
  setWindowState(windowState() & ~Qt::WindowMinimized);
  show();
  raise();
  LaunchFeedback::Activate(windowHandle(), startupId);
}
