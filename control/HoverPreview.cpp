// SPDX-License-Identifier: GPL-3.0-or-later
#include "control/HoverPreview.h"

HoverPreview::HoverPreview(const PlayerState& state, EngineBackend& engine) : state_(state), engine_(engine) {
  requests_.setInterval(kRequestIntervalMs);
  connect(&requests_, &QTimer::timeout, this, &HoverPreview::RequestPending);
  release_.setSingleShot(true);
  release_.setInterval(kReleaseDelayMs);
  connect(&release_, &QTimer::timeout, this, &HoverPreview::Release);
  // Pictures of the file before would be wrong, and a stopped player has nothing to show.
  connect(&state_, &PlayerState::MediaChanged, this, &HoverPreview::Release);
  connect(&state_, &PlayerState::StateChanged, this, [this] {
    if (state_.State() == PlayerState::Playback::Stopped) Release();
  });
}

void HoverPreview::PointerAt(qint64 ms) {
  pointerOnBar_ = true;
  release_.stop();
  if (!preview_ && FileHasPictures()) {
    preview_ = engine_.CreatePreview(state_.Path(), state_.VideoSize());
    if (preview_) {
      preview_->SetPictureSink([this](const QImage& picture) {
        if (pointerOnBar_) emit PictureReady(picture);
      });
    }
  }
  if (!preview_) return;
  pendingMs_ = ms;
  if (!requests_.isActive()) {
    RequestPending();
    requests_.start();
  }
}

void HoverPreview::PointerLeft() {
  pointerOnBar_ = false;
  if (preview_) release_.start();
}

bool HoverPreview::FileHasPictures() const {
  return state_.State() != PlayerState::Playback::Stopped && state_.VideoShown();
}

// A tick without a new time ends the pacing; the next move asks at once.
void HoverPreview::RequestPending() {
  if (!pendingMs_) {
    requests_.stop();
    return;
  }
  preview_->RequestPicture(*std::exchange(pendingMs_, std::nullopt));
}

void HoverPreview::Release() {
  requests_.stop();
  release_.stop();
  pendingMs_.reset();
  preview_.reset();
}
