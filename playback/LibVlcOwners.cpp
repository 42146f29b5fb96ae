// SPDX-License-Identifier: GPL-3.0-or-later
#include "playback/LibVlcOwners.h"

#include <vlc/vlc.h>

// One deleter serves all three owners: the pointer's type picks the libVLC call that drops that
// object's reference.
void LibVlcRelease::operator()(libvlc_instance_t* instance) const { libvlc_release(instance); }

void LibVlcRelease::operator()(libvlc_media_t* media) const { libvlc_media_release(media); }

void LibVlcRelease::operator()(libvlc_media_player_t* player) const { libvlc_media_player_release(player); }
