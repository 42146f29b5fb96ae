// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vlc/vlc.h>

// Visits the video tracks as far as libVLC has read the file; a size it does not know yet is 0x0.
template <typename Visit>
void ForEachVideoTrack(libvlc_media_t* media, Visit visit) {
  libvlc_media_track_t** tracks = nullptr;
  const unsigned count = libvlc_media_tracks_get(media, &tracks);
  for (unsigned index = 0; index < count; ++index) {
    if (tracks[index]->i_type == libvlc_track_video) visit(*tracks[index]->video);
  }
  libvlc_media_tracks_release(tracks, count);
}
