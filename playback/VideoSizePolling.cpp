// SPDX-License-Identifier: GPL-3.0-or-later
#include "playback/VideoSizePolling.h"

#include <QTimer>
#include <utility>

namespace {

constexpr int kSizeReadIntervalMs = 25;
// 200 reads with 199 waits of 25 ms between them: about 5 seconds.
constexpr int kSizeReads = 200;

}  // namespace

VideoSizePolling::VideoSizePolling(ReadSize read, std::function<void()> changed)
    : read_(std::move(read)), changed_(std::move(changed)) {}

void VideoSizePolling::Reset() {
  // A read still pending carries the old number and returns at once in Follow.
  ++watch_;
  shownSize_ = QSize();
}

void VideoSizePolling::ForgetShownSize() { shownSize_ = QSize(); }

void VideoSizePolling::Watch() {
  const int watch = ++watch_;
  QTimer::singleShot(0, &timers_, [this, watch] { Follow(watch, kSizeReads); });
}

void VideoSizePolling::Follow(int watch, int readsLeft) {
  if (watch != watch_) return;
  const std::optional<QSize> size = read_();
  if (!size) return;
  // Not known yet: read again while reads are left, then give up without calling changed_.
  if (size->isEmpty()) {
    if (readsLeft > 1) {
      QTimer::singleShot(kSizeReadIntervalMs, &timers_,
                         [this, watch, readsLeft] { Follow(watch, readsLeft - 1); });
    }
    return;
  }
  if (*size == shownSize_) return;
  // Stored before the call, so changed_ may itself call Reset or ForgetShownSize.
  shownSize_ = *size;
  changed_();
}
