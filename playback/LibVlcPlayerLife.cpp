// SPDX-License-Identifier: GPL-3.0-or-later
#include "playback/LibVlcPlayerLife.h"

#include <vlc/vlc.h>

#include "playback/LibVlcEventTranslation.h"

// Builds a player ready for its first file, or returns null if libVLC gives none. The target,
// thread and generation are filled in before the events are attached, as the callback reads them
// from another thread.
std::unique_ptr<LibVlcPlayerLife> LibVlcPlayerLife::Create(libvlc_instance_t* instance,
                                                           PlayerEventTarget* target, QObject* engineThread,
                                                           int generation, Settings settings) {
  auto player = std::make_unique<LibVlcPlayerLife>();
  player->target = target;
  player->engineThread = engineThread;
  player->generation = generation;
  player->handle.reset(libvlc_media_player_new(instance));
  if (!player->handle) return nullptr;
  libvlc_video_set_mouse_input(player->handle.get(), 0);
  libvlc_video_set_key_input(player->handle.get(), 0);
  libvlc_media_player_set_video_title_display(player->handle.get(), libvlc_position_disable, 2000);
  LibVlcEventTranslation::Attach(*player);
  // A volume below 0 is left unset, while 0 is passed on, so a muted player is followed by a muted
  // one.
  if (settings.volume >= 0) libvlc_audio_set_volume(player->handle.get(), settings.volume);
  libvlc_media_player_set_rate(player->handle.get(), settings.rate);
  return player;
}
