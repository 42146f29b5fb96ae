// SPDX-License-Identifier: GPL-3.0-or-later
#include "control/HoverPreview.h"

#include "playback/Mp4KeyFrames.h"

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
  pointerMs_ = ms;
  release_.stop();
  if (!preview_ && FileHasPictures()) Create();
  if (!preview_) return;
  if (const std::optional<QImage> kept = keyFrames_.PictureAt(ms)) {
    pendingMs_.reset();
    Show(*kept);
    return;
  }
  const qint64 asking = keyFrames_.TimeToAsk(ms);
  // Its picture is on show, or on its way.
  if (askedMs_ == asking) {
    pendingMs_.reset();
    if (answered_) Show(answer_);
    return;
  }
  pendingMs_ = asking;
  if (!requests_.isActive()) {
    RequestPending();
    requests_.start();
  }
}

// The popup goes with the pointer: the next picture is new to it.
void HoverPreview::PointerLeft() {
  pointerOnBar_ = false;
  shown_ = QImage();
  if (preview_) release_.start();
}

bool HoverPreview::FileHasPictures() const {
  return state_.State() != PlayerState::Playback::Stopped && state_.VideoShown();
}

void HoverPreview::Create() {
  preview_ = engine_.CreatePreview(state_.Path(), state_.VideoSize(), pixelRatio_);
  if (!preview_) return;
  ++players_;
  preview_->SetPictureSink([this](const QImage& picture, bool settled) { Answer(picture, settled); });
  ReadKeyFrames();
}

void HoverPreview::ReadKeyFrames() {
  keyFrameReading_.start([this, path = state_.Path(), player = players_] {
    QMetaObject::invokeMethod(
        this,
        [this, player, times = Mp4KeyFrames::TimesMs(path)]() mutable {
          if (player == players_ && preview_) keyFrames_ = KeyFramePictures(std::move(times));
        },
        Qt::QueuedConnection);
  });
}

// A tick without a new time ends the pacing; the next move asks at once.
void HoverPreview::RequestPending() {
  if (!pendingMs_) {
    requests_.stop();
    return;
  }
  askedMs_ = std::exchange(pendingMs_, std::nullopt);
  askedAfterAnswer_ = std::exchange(answered_, false);
  preview_->RequestPicture(*askedMs_);
}

// The first picture after a time asked for answers it for sure if the player has settled and the
// time before had its answer.
void HoverPreview::Answer(const QImage& picture, bool settled) {
  if (askedMs_) keyFrames_.Learn(*askedMs_, picture, settled && askedAfterAnswer_ && !answered_);
  answered_ = true;
  answer_ = picture;
  // The pointer may have moved on to a time known to show another.
  Show(keyFrames_.PictureAt(pointerMs_).value_or(picture));
}

void HoverPreview::Show(const QImage& picture) {
  if (!pointerOnBar_ || picture.cacheKey() == shown_.cacheKey()) return;
  shown_ = picture;
  emit PictureReady(picture);
}

void HoverPreview::Release() {
  requests_.stop();
  release_.stop();
  pendingMs_.reset();
  askedMs_.reset();
  answered_ = true;
  answer_ = QImage();
  askedAfterAnswer_ = false;
  shown_ = QImage();
  keyFrames_ = KeyFramePictures();
  preview_.reset();
}
