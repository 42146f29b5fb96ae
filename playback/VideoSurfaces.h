// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGui/qwindowdefs.h>

// Where the engine's players draw. Each player needs a native window of its own: libVLC refuses a
// window another player still holds and opens a top-level window of its own instead.
class VideoSurfaces {
 public:
  virtual ~VideoSurfaces() = default;

  virtual WId ShowNewSurface() = 0;  // on top of the older ones
  // Under the older ones, whose last pictures stay on show until their players let them go.
  virtual WId ShowNewSurfaceUnderneath() = 0;
  // Its player is going. The surfaces under it keep what the screen shows until their players draw
  // again: neither that player's stop nor the engine's new window in a surface flashes black.
  virtual void HideSurface(WId surface) = 0;
  // Once its player has let it go, or when no player took it.
  virtual void DestroySurface(WId surface) = 0;
};
