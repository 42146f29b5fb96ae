// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vlc/vlc.h>

#include "playback/LibVlcOwners.h"

// How libVLC is tuned for this program: the instance's arguments and each file's options. The plain
// X11 output is chosen where OpenGL would run on the CPU, and then every choice saves CPU.
namespace LibVlcInstanceOptions {

// Each frame thread holds one more picture back from the output; more of them than the short file
// cache covers at 25 pictures a second make every picture late, and libVLC drops it.
constexpr int kMostFrameThreads = 6;

LibVlcInstance CreateInstance(bool plainX11Output);
void TuneMedia(libvlc_media_t* media, bool plainX11Output);

}  // namespace LibVlcInstanceOptions
