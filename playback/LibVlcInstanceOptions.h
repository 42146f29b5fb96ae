// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vlc/vlc.h>

#include "playback/LibVlcOwners.h"

// How libVLC is tuned for this program: the instance's arguments and each file's options. The plain
// X11 output is chosen where OpenGL would run on the CPU, and then every choice saves CPU.
namespace LibVlcInstanceOptions {

LibVlcInstance CreateInstance(bool plainX11Output);
void TuneMedia(libvlc_media_t* media, bool plainX11Output);

}  // namespace LibVlcInstanceOptions
