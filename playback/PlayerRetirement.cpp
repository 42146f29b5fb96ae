// SPDX-License-Identifier: GPL-3.0-or-later
#include "playback/PlayerRetirement.h"

#include <vlc/vlc.h>

#include <utility>

#include "playback/LibVlcPlayerLife.h"
#include "playback/VideoSizeMeasuring.h"

namespace {

// Even the pause waits for the player's input lock, which a busy decoder can hold for a while, so
// both run here on the worker.
void StopAndRelease(LibVlcPlayer handle) {
  if (libvlc_media_player_get_state(handle.get()) == libvlc_Playing) libvlc_media_player_pause(handle.get());
  libvlc_media_player_stop(handle.get());
}

}  // namespace

PlayerRetirement::PlayerRetirement() { workers_.setMaxThreadCount(2); }

PlayerRetirement::~PlayerRetirement() { WaitForDone(); }

void PlayerRetirement::WaitForDone() { workers_.waitForDone(); }

void PlayerRetirement::Retire(std::unique_ptr<LibVlcPlayerLife> player, WindowReleased released) {
  // QThreadPool takes only a copyable job: the player goes to it by its address.
  workers_.start([address = player.release(), released = std::move(released)] {
    const std::unique_ptr<LibVlcPlayerLife> retired(address);
    if (retired->measuring) VideoSizeMeasuring::Stop(*retired);
    StopAndRelease(std::move(retired->handle));
    if (retired->window) released(retired->window);
  });
}

void PlayerRetirement::Run(std::function<void()> job) { workers_.start(std::move(job)); }
