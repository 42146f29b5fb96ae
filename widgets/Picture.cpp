// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/Picture.h"

#include <QMouseEvent>
#include <QPainter>

Picture::Picture(QWidget* parent) : QWidget(parent) {}

// A path that fails to load leaves the renderer invalid, and paintEvent then draws nothing.
void Picture::SetPicture(const QString& resourcePath) {
  renderer.load(resourcePath);
  renderer.setAspectRatioMode(Qt::KeepAspectRatio);
  update();
}

void Picture::paintEvent(QPaintEvent*) {
  if (!renderer.isValid()) return;
  QPainter painter(this);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
  renderer.render(&painter, FittedArea());
}

// Largest centred rectangle with the picture's proportions: a 200x100 view box in a 100x100 widget
// becomes 100x50 with its top at 25.
QRectF Picture::FittedArea() const {
  QSizeF fitted = renderer.viewBoxF().size();
  fitted.scale(size(), Qt::KeepAspectRatio);
  QRectF area(QPointF(), fitted);
  area.moveCenter(QRectF(rect()).center());
  return area;
}

// Each press overwrites the flag, so pressing another button while the left one is held cancels
// the click.
void Picture::mousePressEvent(QMouseEvent* event) { pressed = event->button() == Qt::LeftButton; }

void Picture::mouseReleaseEvent(QMouseEvent* event) {
  const bool clicked =
      pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  pressed = false;
  if (clicked) emit Click();
}
