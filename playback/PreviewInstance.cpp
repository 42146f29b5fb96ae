// SPDX-License-Identifier: GPL-3.0-or-later
#include "playback/PreviewInstance.h"

#include <vlc/vlc.h>

#include <array>

namespace {

// Its own scaler: taking the nearest pixel costs a third of the film's area averaging from 1080p,
// for a picture 160 px wide that is a little rougher. Fast bilinear costs as little but shifts the
// colours. With libVLC's default second of caching, a paused seek now and then shows no picture.
// No Lua, as in the player's instance: its scripts would be tried at every opening.
constexpr std::array kInstanceArguments{"--ignore-config", "--intf=dummy",       "--quiet",
                                        "--no-lua",        "--file-caching=300", "--swscale-mode=4"};

LibVlcInstance MakeInstance() {
  return LibVlcInstance(libvlc_new(int(kInstanceArguments.size()), kInstanceArguments.data()));
}

}  // namespace

void PreviewInstance::MakeAhead() {
  if (!made_.valid()) made_ = std::async(std::launch::async, &MakeInstance).share();
}

libvlc_instance_t* PreviewInstance::Retain() {
  MakeAhead();
  libvlc_instance_t* instance = made_.get().get();
  if (instance) libvlc_retain(instance);
  return instance;
}
