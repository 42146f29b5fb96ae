// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/PositionBar.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QPainter>

#include "widgets/PositionBarAccessible.h"

namespace {

const QColor BackgroundColor(15, 15, 15);
const QColor ControlColor(18, 18, 18);
// The played part is the bar's graph; greys near the (15, 15, 15) background all but vanish. These,
// like the labels' (100, 100, 100), stand out by more than 3:1 (WCAG contrast) from the unplayed part
// and keep the graph's shading and its lit top line.
const QColor BarColor(100, 100, 100);
const QColor BarColorSecond(112, 112, 112);
const QColor BarTopLineColor(150, 150, 150);
// Lighter than the played part, so that a mark shows on either side of the played edge.
const QColor MarkColor(200, 200, 200);

}  // namespace

PositionBar::PositionBar(QWidget* parent) : QWidget(parent) {
  static const bool accessibleAsSlider = (QAccessible::installFactory(&PositionBarAccessible::Create), true);
  Q_UNUSED(accessibleAsSlider);
}

int PositionBar::Value() const { return value; }

void PositionBar::SetValue(int newValue) {
  if (newValue < MinValue || newValue > MaxValue || newValue == value) return;
  value = newValue;
  update();
  QAccessibleValueChangeEvent change(this, value);
  QAccessible::updateAccessibility(&change);
}

void PositionBar::SetValueText(const QString& text) {
  if (text == valueText_) return;
  valueText_ = text;
  QAccessibleEvent change(this, QAccessible::DescriptionChanged);
  QAccessible::updateAccessibility(&change);
}

void PositionBar::ChooseValue(int chosen) {
  if (chosen >= MinValue && chosen <= MaxValue) emit ValueChosen(chosen);
}

void PositionBar::SetMarks(const QList<double>& marks) {
  if (marks == marks_) return;
  marks_ = marks;
  update();
}

void PositionBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), BackgroundColor);
  PaintBar(painter);
  PaintMarks(painter);
}

void PositionBar::PaintBar(QPainter& painter) const {
  const QRect area = rect().adjusted(1, 1, -1, -1);
  painter.setPen(ControlColor);
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  const int filledWidth = area.width() * (value - MinValue) / (MaxValue - MinValue);
  if (filledWidth <= 0) return;
  const QRect filled(area.left(), area.top(), filledWidth, area.height());
  QLinearGradient shade(filled.topLeft(), filled.bottomLeft());
  shade.setColorAt(0, BarColorSecond);
  shade.setColorAt(1, BarColor);
  painter.fillRect(filled, shade);
  painter.setPen(BarTopLineColor);
  painter.drawLine(filled.topLeft(), filled.topRight());
}

// A chapter at the very start needs no mark: the bar begins there.
void PositionBar::PaintMarks(QPainter& painter) const {
  const QRect area = rect().adjusted(1, 1, -1, -1);
  painter.setPen(MarkColor);
  for (double mark : marks_) {
    const int x = area.left() + qRound(area.width() * mark);
    if (x > area.left() && x <= area.right()) painter.drawLine(x, area.top(), x, area.bottom());
  }
}

void PositionBar::mousePressEvent(QMouseEvent* event) {
  emit Pressed(event->button(), int(event->position().x()));
}

void PositionBar::mouseMoveEvent(QMouseEvent* event) {
  emit PointerMoved(event->buttons(), int(event->position().x()));
}

void PositionBar::leaveEvent(QEvent*) { emit PointerLeft(); }
