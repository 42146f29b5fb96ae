// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QWidget>

// Dark "graph style" position bar; it reports presses and moves, and its owner decides what they seek.
class PositionBar : public QWidget {
  Q_OBJECT
 public:
  static constexpr int MinValue = 0;
  static constexpr int MaxValue = 1000;

  explicit PositionBar(QWidget* parent = nullptr);

  int Value() const;
  void SetValue(int value);
  // The value as a person reads it, e.g. "00:12:34 von 01:30:00"; empty while nothing plays.
  QString ValueText() const { return valueText_; }
  void SetValueText(const QString& text);
  // A value chosen from outside the pointer (a screen reader): the owner decides the seek.
  void ChooseValue(int value);
  // Thin marks at these places, 0..1 of the length: where the file's chapters start.
  void SetMarks(const QList<double>& marks);

 signals:
  void Pressed(Qt::MouseButton button, int x);
  // Every move over the bar, and beside it while a press on it holds the pointer.
  void PointerMoved(Qt::MouseButtons buttons, int x);
  void PointerLeft();
  void ValueChosen(int value);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void PaintBar(QPainter& painter) const;
  void PaintMarks(QPainter& painter) const;

  int value = MinValue;
  QList<double> marks_;
  QString valueText_;
};
