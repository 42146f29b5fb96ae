// SPDX-License-Identifier: GPL-3.0-or-later
#include "control/PictureShapeAdjustments.h"

#include <utility>

// A choice changes the shape only while the engine has a player; then both ratios go to the
// engine, the seen size to the state, and last the notice to the user. Engine and state are held
// by reference and must outlive this object.
PictureShapeAdjustments::PictureShapeAdjustments(EngineBackend& engine, PlayerState& state, Tell tell)
    : engine_(engine), state_(state), tell_(std::move(tell)) {}

void PictureShapeAdjustments::ChooseAspect(int index) {
  if (!engine_.HasPlayer()) return;
  shape_.SetAspect(index);
  Apply();
  tell_(shape_.AspectNotice());
}

// A crop chosen is what is seen: the picture no longer fills the view.
void PictureShapeAdjustments::ChooseCrop(int index) {
  if (!engine_.HasPlayer()) return;
  shape_.SetCrop(index);
  shape_.SetFill(false);
  Apply();
  tell_(shape_.CropNotice());
}

void PictureShapeAdjustments::SetFill(bool fills) {
  if (!engine_.HasPlayer()) return;
  shape_.SetFill(fills);
  Apply();
  tell_(shape_.FillNotice());
}

void PictureShapeAdjustments::ShowViewSize(QSize size) {
  // Kept even when nothing is applied now, since a later SetFill cuts to it.
  viewSize_ = size;
  if (shape_.Fills() && engine_.HasPlayer()) Apply();
}

void PictureShapeAdjustments::Apply() {
  engine_.SetAspectRatio(shape_.EngineAspect());
  engine_.SetCropRatio(shape_.EngineCrop(viewSize_));
  ShowSeenSize();
}

void PictureShapeAdjustments::ShowSeenSize() {
  // Starts from the engine's size each time, so repeated calls never cut an already cut size
  // again.
  state_.SetVideoSize(shape_.Seen(engine_.VideoSize(), viewSize_));
}
