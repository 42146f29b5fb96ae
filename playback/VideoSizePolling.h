// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QSize>
#include <functional>
#include <optional>

// The size of an MPEG or Ogg Theora picture is known only once the decoder has passed the first one
// on, a while after the video output opened, and no event tells when: it is read again at short
// intervals, for a few seconds at most, and a change is told once.
class VideoSizePolling {
 public:
  // Empty while the size is not known yet; nothing once there is no video output to read.
  using ReadSize = std::function<std::optional<QSize>()>;

  VideoSizePolling(ReadSize read, std::function<void()> changed);

  // A fresh player: any watch ends, and no picture is on show.
  void Reset();
  void ForgetShownSize();
  // Starts reading on the next turn of the event loop; an older watch stops.
  void Watch();

 private:
  void Follow(int watch, int readsLeft);

  ReadSize read_;
  std::function<void()> changed_;
  int watch_ = 0;
  QSize shownSize_;  // as last told
  QObject timers_;   // pending reads go with it
};
