// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "playback/LibVlcOwners.h"

struct LibVlcPlayerLife;

// Decoding on the CPU, the decoder's threads are chosen by the picture size, which only a look into
// the file tells: the player starts once libVLC has read it (quickly for MP4 or Matroska).
// The player keeps the file it was given: what is measured is the engine's own reference, which goes
// when the look ends, however it ends.
namespace VideoSizeMeasuring {

// False when libVLC will not read the file; the player then starts without the look.
bool Start(LibVlcPlayerLife& player, LibVlcMedia media, int timeLimitMs);
// Once the file is read, on the engine's thread: chooses the decoder's threads and ends the look.
void Finish(LibVlcPlayerLife& player);
// Detaching waits for a running callback, so the player may be deleted afterwards.
void Stop(LibVlcPlayerLife& player);

}  // namespace VideoSizeMeasuring
