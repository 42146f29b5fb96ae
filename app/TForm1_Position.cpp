// SPDX-License-Identifier: GPL-3.0-or-later
// Time label, position bar, "Länge" cells and volume; the player state follows them.
#include <QLabel>
#include <QToolTip>
#include <algorithm>

#include "app/TForm1.h"
#include "playback/MediaTime.h"
#include "playlist/TForm2.h"
#include "widgets/TBCFluentSlider.h"
#include "widgets/TBGRAFlashProgressBar.h"
#include "widgets/TPanel.h"

void TForm1::Timer1Timer() {
  const qint64 length = Engine().Length();
  const qint64 time = ClampToMedia(Engine().Time(), length);
  const QString timeText = FormatMediaTime(time);
  const QString lengthText = FormatMediaTime(length);
  if (lengthText != PlaylistRows::kUnknownLength) Form2->Rows().FillLength(state_.Path(), lengthText);
  // Single precision on purpose: the bar shows the engine's own rounding of the position.
  BGRAFlashProgressBar1->SetValue(RoundHalfToEven(Engine().PositionPercent() * 10.0f));
  LabelZeit->setText(timeText + " - " + lengthText);
  Engine().SetVolume(BCFluentSlider1->value());
  state_.SetLength(length);
  state_.SetTime(time);
  if (length > 0) state_.SetProgressShown(true);
}

void TForm1::BGRAFlashProgressBar1MouseDown(Qt::MouseButton button, int x) {
  if (button != Qt::LeftButton) return;
  const double percent = double(x) / BGRAFlashProgressBar1->width() * 100;
  Engine().SetPositionPercent(percent);
  state_.ReportSeek(qint64(percent / 100 * double(Engine().Length())));
  BGRAFlashProgressBar1->SetValue(RoundHalfToEven(percent * 10));
  Timer1Timer();
}

// Beyond the design, as every player has: the held button keeps seeking along the bar (the press
// holds the pointer, so the moves come here also beside the bar), and the pointer tells its time.
void TForm1::BGRAFlashProgressBar1MouseMove(Qt::MouseButtons buttons, int x) {
  const int barX = std::clamp(x, 0, BGRAFlashProgressBar1->width());
  if (buttons.testFlag(Qt::LeftButton)) BGRAFlashProgressBar1MouseDown(Qt::LeftButton, barX);
  const qint64 length = Engine().Length();
  if (length <= 0) {
    QToolTip::hideText();
    return;
  }
  const qint64 time = length * barX / BGRAFlashProgressBar1->width();
  QToolTip::showText(BGRAFlashProgressBar1->mapToGlobal(QPoint(barX, 0)), FormatMediaTime(time),
                     BGRAFlashProgressBar1);
}

// Beyond the design: a notch of the wheel over the video or the slider turns the volume by 5 at once.
void TForm1::VolumeWheel(QPoint angleDelta) {
  BCFluentSlider1->Turn(angleDelta);
  Engine().SetVolume(BCFluentSlider1->value());
}

// A retired player reports its stop when the next file may already play: only a stop that leaves
// no player behind stops the playback. Any stop hides the taskbar progress until the next refresh.
void TForm1::PasLibVlcPlayer1MediaPlayerStopped() {
  state_.SetProgressShown(false);
  if (!Engine().HasPlayer()) state_.SetState(PlayerState::Playback::Stopped);
}

void TForm1::PasLibVlcPlayer1MediaPlayerVideoOutChanged(int count) {
  // The engine may name a file's tracks only after it reports playing: the picture takes the
  // cover's place once it is really there.
  if (count > 0) PanelCover->hide();
  const QSize size = Engine().VideoSize();
  LabelGroesse->setText(tr("Größe: %1x%2").arg(size.width()).arg(size.height()));
  state_.SetVideoShown(!size.isEmpty());
}

// A file of sound alone would leave a black area and the last video's size: the cover shows instead.
void TForm1::ShowCoverWithoutVideo() {
  if (Engine().VideoTrackCount() != 0) return;
  LabelGroesse->clear();
  PanelCover->show();
}

// The display follows the refresh timer and the user, not the engine's time events; a moving clock
// only tells the end of playback that the file really played.
void TForm1::PasLibVlcPlayer1MediaPlayerTimeChanged(qint64) { pass_.FileProgressed(); }
