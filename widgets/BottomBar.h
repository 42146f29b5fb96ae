// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class BarButton;
class Picture;
class PositionBar;
class VolumeSlider;

// The bar below the video: play, pause, the position, the volume and the size grip.
class BottomBar : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kHeight = 35;

  explicit BottomBar(QWidget* parent);

  PositionBar* Position() const { return BGRAFlashProgressBar1; }
  VolumeSlider* Volume() const { return BCFluentSlider1; }
  QWidget* Grip() const;

 signals:
  void PlayClicked();
  void PauseClicked();

 private:
  BarButton* Image1 = nullptr;                   // play button
  BarButton* Image2 = nullptr;                   // pause button
  PositionBar* BGRAFlashProgressBar1 = nullptr;  // position bar
  VolumeSlider* BCFluentSlider1 = nullptr;       // volume slider
  Picture* Image7 = nullptr;                     // size grip
};
