// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

// Dark "graph style" position bar; presses are handled by its owner.
class PositionBar : public QWidget {
  Q_OBJECT
 public:
  static constexpr int MinValue = 0;
  static constexpr int MaxValue = 1000;

  explicit PositionBar(QWidget* parent = nullptr);

  int Value() const;
  void SetValue(int value);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void PaintBar(QPainter& painter) const;

  int value = MinValue;
};
