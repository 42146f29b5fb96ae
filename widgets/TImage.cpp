// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/TImage.h"

#include <QMouseEvent>
#include <QPainter>

TImage::TImage(QWidget* parent) : QWidget(parent) {}

// The repaint is requested even if loading fails, so an earlier picture doesn't stay on show.
void TImage::SetPicture(const QString& resourcePath) {
  renderer.load(resourcePath);
  renderer.setAspectRatioMode(Qt::KeepAspectRatio);
  update();
}

void TImage::paintEvent(QPaintEvent*) {
  if (!renderer.isValid()) return;
  QPainter painter(this);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
  renderer.render(&painter, FittedArea());
}

// Scales the view box to touch the widget on at least one axis and centres it on the other:
// 100x100 in a 300x200 widget becomes 200x200 with its left at 50.
QRectF TImage::FittedArea() const {
  QSizeF fitted = renderer.viewBoxF().size();
  fitted.scale(size(), Qt::KeepAspectRatio);
  QRectF area(QPointF(), fitted);
  area.moveCenter(QRectF(rect()).center());
  return area;
}

void TImage::mousePressEvent(QMouseEvent* event) { pressed = event->button() == Qt::LeftButton; }

// A click needs press and release of the left button, the release inside the widget; dragging out
// before letting go cancels it. The flag is cleared before the signal, so a handler finds the
// press finished.
void TImage::mouseReleaseEvent(QMouseEvent* event) {
  const bool clicked =
      pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  pressed = false;
  if (clicked) emit Click();
}
