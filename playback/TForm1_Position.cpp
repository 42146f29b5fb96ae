// Time label, position bar, "Länge" cells, volume and launcher progress.
#include <QLabel>

#include "app/TBCFluentSlider.h"
#include "app/TBGRAFlashProgressBar.h"
#include "app/TForm1.h"
#include "platform/LauncherProgress.h"
#include "playback/MediaTime.h"
#include "playlist/TForm2.h"

namespace {

// The engine runs on its own threads and may have left the media between two reads.
quint64 NonNegative(qint64 ms) { return quint64(qMax<qint64>(ms, 0)); }

void ShowLauncherProgress(LauncherProgress* progress, const EngineBackend& engine) {
  if (!progress || engine.Length() <= 0) return;
  progress->SetProgressState(LauncherProgress::State::Normal);
  progress->SetProgressValue(NonNegative(engine.Time()), NonNegative(engine.Length()));
}

}  // namespace

void TForm1::Timer1Timer() {
  const QString timeText = FormatMediaTime(Engine().Time());
  const QString lengthText = FormatMediaTime(Engine().Length());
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
