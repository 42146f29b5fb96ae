// SPDX-License-Identifier: GPL-3.0-or-later
#include "control/KeyFramePictures.h"

#include <algorithm>

// Finds a time's key frame by binary search, so the times must be ascending, and keeps one picture
// for each key frame learned. Learn files pictures only under times KeyFrameAt accepts, while
// PictureAt and TimeToAsk go through KeyFrameBefore and so serve the uncertain times too.
KeyFramePictures::KeyFramePictures(std::vector<qint64> keyFrameTimesMs)
    : keyFrameTimesMs_(std::move(keyFrameTimesMs)) {}

std::optional<qint64> KeyFramePictures::KeyFrameAt(qint64 ms) const {
  const auto next = std::ranges::upper_bound(keyFrameTimesMs_, ms);
  if (next == keyFrameTimesMs_.begin()) return std::nullopt;
  const auto key = std::prev(next);
  // The first key frame has none before it to land on. With key frames at 0 and 5000, 50 gives 0,
  // 4950 and 5080 give nothing, 5101 gives 5000.
  const bool nearOneBefore = key != keyFrameTimesMs_.begin() && ms - *key <= kUncertainMs;
  const bool nearNext = next != keyFrameTimesMs_.end() && *next - ms <= kUncertainMs;
  if (nearOneBefore || nearNext) return std::nullopt;
  return *key;
}

std::optional<QImage> KeyFramePictures::PictureAt(qint64 ms) const {
  const std::optional<qint64> key = KeyFrameBefore(ms);
  if (!key) return std::nullopt;
  const auto answer = answers_.find(*key);
  if (answer == answers_.end() || !answer->second.agreed) return std::nullopt;
  return answer->second.picture;
}

qint64 KeyFramePictures::TimeToAsk(qint64 ms) const {
  const std::optional<qint64> key = KeyFrameBefore(ms);
  if (!key) return ms;
  const qint64 sure = *key + kUncertainMs + 1;
  // With key frames at 5000 and 5150, 5101 is too near the second, so ms itself is asked.
  return KeyFrameAt(sure) == key ? sure : ms;
}

std::optional<qint64> KeyFramePictures::KeyFrameBefore(qint64 ms) const {
  const auto next = std::ranges::upper_bound(keyFrameTimesMs_, ms);
  if (next == keyFrameTimesMs_.begin()) return std::nullopt;
  return *std::prev(next);
}

void KeyFramePictures::Learn(qint64 ms, const QImage& picture, bool sure) {
  const std::optional<qint64> key = KeyFrameAt(ms);
  if (!key) return;
  const auto [answer, first] = answers_.try_emplace(*key);
  if (first) seenInOrder_.push_back(*key);
  // Compared before the picture is replaced: a new entry's null image matches no real picture, and
  // a differing unsure one takes agreement back.
  answer->second.agreed = sure || answer->second.picture == picture;
  answer->second.picture = picture;
  if (seenInOrder_.size() <= kCapacity) return;
  answers_.erase(seenInOrder_.front());
  seenInOrder_.pop_front();
}
