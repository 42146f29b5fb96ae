// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/PositionBarPointer.h"

#include <QHelpEvent>
#include <QImage>
#include <QToolTip>
#include <algorithm>

#include "control/HoverPreview.h"
#include "control/PlaybackController.h"
#include "playback/MediaTime.h"
#include "widgets/PositionBar.h"
#include "widgets/PreviewPopup.h"

PositionBarPointer::PositionBarPointer(PositionBar& bar, PreviewPopup& popup, PlaybackController& controller,
                                       HoverPreview& preview)
    : bar_(bar), popup_(popup), controller_(controller), preview_(preview) {
  connect(&bar_, &PositionBar::Pressed, this, &PositionBarPointer::SeekAt);
  connect(&bar_, &PositionBar::PointerMoved, this, &PositionBarPointer::Follow);
  connect(&bar_, &PositionBar::PointerLeft, this, &PositionBarPointer::Leave);
  connect(&bar_, &PositionBar::ValueChosen, this, &PositionBarPointer::SeekToValue);
  connect(&preview_, &HoverPreview::PictureReady, this, &PositionBarPointer::ShowPicture);
  const PlayerState& state = controller_.State();
  connect(&state, &PlayerState::MediaChanged, this, &PositionBarPointer::ForgetFile);
  connect(&state, &PlayerState::LengthChanged, this, &PositionBarPointer::TellAgain);
  connect(&state, &PlayerState::VideoShownChanged, this, &PositionBarPointer::TellAgain);
  bar_.installEventFilter(this);
}

// Resting on the bar, the pointer keeps telling the time rather than the bar's name.
bool PositionBarPointer::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::ToolTip || watched != &bar_ || controller_.State().LengthMs() <= 0)
    return false;
  Follow(Qt::NoButton, static_cast<QHelpEvent*>(event)->pos().x());
  return true;
}

void PositionBarPointer::SeekAt(Qt::MouseButton button, int x) {
  if (button != Qt::LeftButton) return;
  const double percent = double(x) / bar_.width() * 100;
  controller_.SeekToPercent(percent);
  bar_.SetValue(RoundHalfToEven(percent * 10));
}

// A value set by a screen reader seeks as a press at its place would.
void PositionBarPointer::SeekToValue(int value) {
  controller_.SeekToPercent(value * 100.0 / (PositionBar::MaxValue - PositionBar::MinValue));
  bar_.SetValue(value);
}

// The held button keeps seeking along the bar (the press holds the pointer, so the moves come here
// also beside the bar), and the pointer tells its time.
void PositionBarPointer::Follow(Qt::MouseButtons buttons, int x) {
  const int barX = std::clamp(x, 0, bar_.width());
  restingX_ = barX;
  if (buttons.testFlag(Qt::LeftButton)) SeekAt(Qt::LeftButton, barX);
  const qint64 length = controller_.State().LengthMs();
  if (length <= 0) {
    QToolTip::hideText();
    return;
  }
  // Whole widths first: a length read from a damaged header times the pointer's place would overflow.
  const int width = bar_.width();
  const qint64 ms = length / width * barX + length % width * barX / width;
  anchor_ = bar_.mapToGlobal(QPoint(barX, 0));
  time_ = FormatMediaTime(ms);
  // Under a picture, the time takes no window of its own.
  if (popup_.isVisible()) {
    popup_.Follow(time_, anchor_);
  } else {
    QToolTip::showText(anchor_, time_, &bar_);
  }
  preview_.SetPixelRatio(bar_.devicePixelRatioF());
  preview_.PointerAt(ms);
}

void PositionBarPointer::Leave() {
  restingX_.reset();
  preview_.PointerLeft();
  popup_.hide();
}

void PositionBarPointer::ShowPicture(const QImage& picture) {
  QToolTip::hideText();
  popup_.ShowPicture(picture, time_, anchor_);
}

void PositionBarPointer::ForgetFile() {
  QToolTip::hideText();
  popup_.hide();
}

// The pointer has not moved, but what lies under it has: the new file's length, or its pictures.
void PositionBarPointer::TellAgain() {
  if (restingX_) Follow(Qt::NoButton, *restingX_);
}
