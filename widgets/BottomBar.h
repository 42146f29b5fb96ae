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

  PositionBar* Position() const { return positionBar_; }
  VolumeSlider* Volume() const { return volumeSlider_; }
  QWidget* Grip() const;
  // Play and pause both toggle and look alike: each tells whether the file plays or is paused.
  void ShowPlaybackState(const QString& state);

 signals:
  void PlayClicked();
  void PauseClicked();

 private:
  BarButton* playButton_ = nullptr;
  BarButton* pauseButton_ = nullptr;
  PositionBar* positionBar_ = nullptr;
  VolumeSlider* volumeSlider_ = nullptr;
  Picture* sizeGrip_ = nullptr;
};
