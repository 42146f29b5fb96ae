// SPDX-License-Identifier: GPL-3.0-or-later
#include "playback/VideoSizeMeasuring.h"

#include <vlc/vlc.h>

#include <QMetaObject>
#include <algorithm>
#include <utility>

#include "playback/LibVlcPlayerLife.h"
#include "playback/LibVlcVideoTracks.h"

namespace {

// One decoder thread keeps up with 1080p, also at 60 pictures a second, and drops fewer pictures
// there than frame threads, which compete with the output's scaling for the cores. It costs the
// least CPU and holds the fewest pictures.
constexpr double kOneThreadPixels = 1920.0 * 1088;

// Pixels of the file's largest picture; 0 when it names no video track.
double LargestPicture(libvlc_media_t* media) {
  double largest = 0;
  ForEachVideoTrack(media, [&](const libvlc_video_track_t& video) {
    largest = std::max(largest, double(video.i_width) * video.i_height);
  });
  return largest;
}

// Runs on libVLC's parsing thread, which may not call a player: the start goes to the engine's thread.
void OnMeasured(const libvlc_event_t*, void* data) {
  auto* player = static_cast<LibVlcPlayerLife*>(data);
  PlayerEventTarget* target = player->target;
  const int generation = player->generation;
  QMetaObject::invokeMethod(
      player->engineThread, [target, generation] { target->StartMeasured(generation); },
      Qt::QueuedConnection);
}

}  // namespace

namespace VideoSizeMeasuring {

bool Start(LibVlcPlayerLife& player, LibVlcMedia media, int timeLimitMs) {
  player.measuring = std::move(media);
  libvlc_media_t* measuring = player.measuring.get();
  libvlc_event_attach(libvlc_media_event_manager(measuring), libvlc_MediaParsedChanged, &OnMeasured, &player);
  if (libvlc_media_parse_with_options(measuring, libvlc_media_parse_local, timeLimitMs) == 0) return true;
  Stop(player);
  return false;
}

void Finish(LibVlcPlayerLife& player) {
  // A file not read in time, or read without a picture, keeps the instance's threads.
  const double pixels = LargestPicture(player.measuring.get());
  if (pixels > 0 && pixels <= kOneThreadPixels)
    libvlc_media_add_option(player.measuring.get(), "avcodec-threads=1");
  Stop(player);
}

void Stop(LibVlcPlayerLife& player) {
  const LibVlcMedia media = std::move(player.measuring);
  libvlc_event_detach(libvlc_media_event_manager(media.get()), libvlc_MediaParsedChanged, &OnMeasured,
                      &player);
  libvlc_media_parse_stop(media.get());
}

}  // namespace VideoSizeMeasuring
