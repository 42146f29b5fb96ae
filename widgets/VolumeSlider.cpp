// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/VolumeSlider.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

namespace {

const QColor LineColor(86, 84, 84);
const QColor LineBackgroundColor(26, 26, 26);
const QColor ThumbColor(200, 200, 200);
constexpr int LineThickness = 4;
constexpr int ThumbRadius = 6;
constexpr int WheelStep = 5;
// 120 units of wheel angle, which is 15 degrees in Qt's eighths of a degree.
constexpr int NotchAngle = QWheelEvent::DefaultDeltasPerStep;

}  // namespace

VolumeSlider::VolumeSlider(QWidget* parent) : QAbstractSlider(parent) {
  setOrientation(Qt::Horizontal);
  // The range comes first: QAbstractSlider begins with 0 to 99 and would cut a value of 100 down
  // to 99.
  setRange(0, 100);
  setValue(100);
  setMouseTracking(true);
  setFocusPolicy(Qt::WheelFocus);
}

// High enough for the thumb's diameter with two pixels to spare above and below.
QSize VolumeSlider::sizeHint() const { return {100, 2 * ThumbRadius + 4}; }

// Keeps what doesn't fill a notch for the next turn: three turns of 50 add up to 150, which is one
// notch or 5, with 30 left over. Turning down works alike with negative remainders, and setValue
// holds the result within the range.
void VolumeSlider::Turn(QPoint angleDelta) {
  unusedWheelAngle += angleDelta.y();
  const int notches = unusedWheelAngle / NotchAngle;
  unusedWheelAngle -= notches * NotchAngle;
  setValue(value() + notches * WheelStep);
}

// The thumb must stay fully visible at both ends, so the track is inset by its radius.
int VolumeSlider::TrackLeft() const { return ThumbRadius; }

// The last pixel column is width() - 1, so a slider 113 wide has its track from 6 to 106.
int VolumeSlider::TrackRight() const { return width() - 1 - ThumbRadius; }

int VolumeSlider::ThumbCentre() const {
  return TrackLeft() +
         QStyle::sliderPositionFromValue(minimum(), maximum(), value(), TrackRight() - TrackLeft());
}

// The inverse of ThumbCentre. An x left of the track gives the minimum and one right of it the
// maximum, so a drag may leave the slider.
int VolumeSlider::ValueAt(int x) const {
  return QStyle::sliderValueFromPosition(minimum(), maximum(), x - TrackLeft(), TrackRight() - TrackLeft());
}

void VolumeSlider::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const qreal centreY = height() / 2.0;
  const QRectF line(TrackLeft(), centreY - LineThickness / 2.0, TrackRight() - TrackLeft(), LineThickness);
  painter.setPen(Qt::NoPen);
  painter.setBrush(LineBackgroundColor);
  painter.drawRoundedRect(line, LineThickness / 2.0, LineThickness / 2.0);
  // Shares the line's left edge and ends under the thumb, which is painted last and covers the
  // joint.
  QRectF filled = line;
  filled.setRight(ThumbCentre());
  painter.setBrush(LineColor);
  painter.drawRoundedRect(filled, LineThickness / 2.0, LineThickness / 2.0);
  painter.setBrush(ThumbColor);
  painter.drawEllipse(QPointF(ThumbCentre(), centreY), ThumbRadius, ThumbRadius);
}

void VolumeSlider::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QAbstractSlider::mousePressEvent(event);
    return;
  }
  dragging = true;
  // Marked as down before the position changes, because QAbstractSlider emits sliderMoved only
  // while the slider is down. The thumb then jumps straight to the pressed point.
  setSliderDown(true);
  setSliderPosition(ValueAt(event->position().toPoint().x()));
}

void VolumeSlider::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging) {
    // Hover moves belong to whoever watches the window.
    event->ignore();
    return;
  }
  setSliderPosition(ValueAt(event->position().toPoint().x()));
}

void VolumeSlider::mouseReleaseEvent(QMouseEvent* event) {
  // Releasing another button during a drag doesn't end it; only the left button does.
  if (event->button() != Qt::LeftButton || !dragging) {
    QAbstractSlider::mouseReleaseEvent(event);
    return;
  }
  dragging = false;
  setSliderDown(false);
}
