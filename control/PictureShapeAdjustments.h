// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>
#include <QString>
#include <functional>

#include "control/PictureShape.h"
#include "playback/EngineBackend.h"
#include "playback/PlayerState.h"

// The shape of the picture of the file playing as the user chooses it, each change with a notice,
// handed to the engine; and the picture's size as seen, which the state shows. The next file starts
// with its own shape, uncut.
class PictureShapeAdjustments {
 public:
  using Tell = std::function<void(const QString& notice)>;

  PictureShapeAdjustments(EngineBackend& engine, PlayerState& state, Tell tell);

  void FileStarting() { shape_ = {}; }
  const PictureShape& Shape() const { return shape_; }

  void NextAspect() { ChooseAspect(shape_.Aspect() + 1); }
  void NextCrop() { ChooseCrop(shape_.Crop() + 1); }
  void ToggleFill() { SetFill(!shape_.Fills()); }
  void ChooseAspect(int index);
  void ChooseCrop(int index);
  void SetFill(bool fills);
  // The area the picture is shown in, whose shape a picture that fills it takes.
  void ShowViewSize(QSize size);
  // The engine knows the picture's size, or a new one.
  void ShowSeenSize();

 private:
  void Apply();

  EngineBackend& engine_;
  PlayerState& state_;
  Tell tell_;
  PictureShape shape_;
  QSize viewSize_;
};
