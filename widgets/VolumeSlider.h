// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractSlider>

// Flat volume slider: a thin line filled up to the value and a small round thumb.
class VolumeSlider : public QAbstractSlider {
  Q_OBJECT
 public:
  explicit VolumeSlider(QWidget* parent = nullptr);

  QSize sizeHint() const override;

  // A wheel's turn: 5 per notch, fine-grained wheels adding up to notches.
  void Turn(QPoint angleDelta);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  int ValueAt(int x) const;
  int ThumbCentre() const;
  int TrackLeft() const;
  int TrackRight() const;

  bool dragging = false;
  int unusedWheelAngle = 0;
};
