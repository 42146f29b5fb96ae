// SPDX-License-Identifier: GPL-3.0-or-later
// Time label, position bar, video size and the volume wheel, as the controller reports them.
#include <QLabel>
#include <QToolTip>
#include <algorithm>

#include "app/MainWindow.h"
#include "playback/MediaTime.h"
#include "widgets/AnchorPanel.h"
#include "widgets/PositionBar.h"
#include "widgets/VolumeSlider.h"

void MainWindow::RefreshDisplay() {
  controller_->Refresh();
  const PlayerState& state = controller_->State();
  // Single precision on purpose: the bar shows the engine's own rounding of the position.
  BGRAFlashProgressBar1->SetValue(RoundHalfToEven(controller_->PositionPercent() * 10.0f));
  LabelZeit->setText(FormatMediaTime(state.TimeMs()) + " - " + FormatMediaTime(state.LengthMs()));
}

void MainWindow::SeekAtBar(Qt::MouseButton button, int x) {
  if (button != Qt::LeftButton) return;
  const double percent = double(x) / BGRAFlashProgressBar1->width() * 100;
  controller_->SeekToPercent(percent);
  BGRAFlashProgressBar1->SetValue(RoundHalfToEven(percent * 10));
  RefreshDisplay();
}

// The held button keeps seeking along the bar (the press holds the pointer, so the moves come here
// also beside the bar), and the pointer tells its time.
void MainWindow::FollowPointerOnBar(Qt::MouseButtons buttons, int x) {
  const int barX = std::clamp(x, 0, BGRAFlashProgressBar1->width());
  if (buttons.testFlag(Qt::LeftButton)) SeekAtBar(Qt::LeftButton, barX);
  const qint64 length = controller_->State().LengthMs();
  if (length <= 0) {
    QToolTip::hideText();
    return;
  }
  const qint64 time = length * barX / BGRAFlashProgressBar1->width();
  QToolTip::showText(BGRAFlashProgressBar1->mapToGlobal(QPoint(barX, 0)), FormatMediaTime(time),
                     BGRAFlashProgressBar1);
}

// A notch of the wheel over the video or the slider turns the volume by 5 at once.
void MainWindow::VolumeWheel(QPoint angleDelta) { BCFluentSlider1->Turn(angleDelta); }

void MainWindow::ShowVideoSize(int count) {
  // The engine may name a file's tracks only after it reports playing: the picture takes the
  // cover's place once it is really there.
  if (count > 0) PanelCover->hide();
  const QSize size = controller_->VideoSize();
  LabelGroesse->setText(tr("Größe: %1x%2").arg(size.width()).arg(size.height()));
}

// A file of sound alone would leave a black area and the last video's size: the cover shows instead.
void MainWindow::ShowCoverWithoutVideo() {
  if (Engine().VideoTrackCount() != 0) return;
  LabelGroesse->clear();
  PanelCover->show();
}
