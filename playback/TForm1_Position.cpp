// Time label, position bar, "Länge" cells, volume and launcher progress.
#include <QLabel>

#include "app/TBCFluentSlider.h"
#include "app/TBGRAFlashProgressBar.h"
#include "app/TForm1.h"
#include "platform/LauncherProgress.h"
#include "playback/MediaTime.h"
#include "playlist/TForm2.h"

namespace {

void ShowLauncherProgress(LauncherProgress* progress, const EngineBackend& engine) {
  const qint64 length = engine.Length();
  if (!progress || length <= 0) return;
  progress->SetProgressState(LauncherProgress::State::Normal);
  progress->SetProgressValue(quint64(ClampToMedia(engine.Time(), length)), quint64(length));
}

}  // namespace

void TForm1::Timer1Timer() {
  const qint64 length = Engine().Length();
  const QString timeText = FormatMediaTime(ClampToMedia(Engine().Time(), length));
  const QString lengthText = FormatMediaTime(length);
  if (lengthText != PlaylistRows::kUnknownLength) Form2->Rows().FillLength(windowTitle(), lengthText);
  // Single precision on purpose: the bar shows the engine's own rounding of the position.
  BGRAFlashProgressBar1->SetValue(RoundHalfToEven(Engine().PositionPercent() * 10.0f));
  LabelZeit->setText(timeText + " - " + lengthText);
  Engine().SetVolume(BCFluentSlider1->value());
  ShowLauncherProgress(TaskbarProgress.get(), Engine());
}

void TForm1::BGRAFlashProgressBar1MouseDown(Qt::MouseButton button, int x) {
  if (button != Qt::LeftButton) return;
  const double percent = double(x) / BGRAFlashProgressBar1->width() * 100;
  Engine().SetPositionPercent(percent);
  BGRAFlashProgressBar1->SetValue(RoundHalfToEven(percent * 10));
  Timer1Timer();
}

void TForm1::PasLibVlcPlayer1MediaPlayerStopped() {
  if (TaskbarProgress) TaskbarProgress->SetProgressState(LauncherProgress::State::NoProgress);
}

void TForm1::PasLibVlcPlayer1MediaPlayerVideoOutChanged(int) {
  const QSize size = Engine().VideoSize();
  LabelGroesse->setText(QString("Größe: %1x%2").arg(size.width()).arg(size.height()));
}

// The display follows the refresh timer and the user, not the engine's time events; a moving clock
// only tells the end of playback that the file really played.
void TForm1::PasLibVlcPlayer1MediaPlayerTimeChanged(qint64) { pass_.FileProgressed(); }
