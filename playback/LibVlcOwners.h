// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

struct libvlc_instance_t;
struct libvlc_media_t;
struct libvlc_media_player_t;

// Releases the one reference to a libVLC object that its owner holds.
struct LibVlcRelease {
  void operator()(libvlc_instance_t* instance) const;
  void operator()(libvlc_media_t* media) const;
  void operator()(libvlc_media_player_t* player) const;
};

// Owners of one reference each, released once when the owner goes, so that who releases what is
// plain from the type. What libVLC returns from libvlc_new, libvlc_media_new_path,
// libvlc_media_player_new and libvlc_media_player_get_media is the caller's own reference; a player
// given a file (libvlc_media_player_set_media) takes a reference of its own.
using LibVlcInstance = std::unique_ptr<libvlc_instance_t, LibVlcRelease>;
using LibVlcMedia = std::unique_ptr<libvlc_media_t, LibVlcRelease>;
using LibVlcPlayer = std::unique_ptr<libvlc_media_player_t, LibVlcRelease>;
