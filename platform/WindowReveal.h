// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGui/qwindowdefs.h>

// X11 clears a window to its background wherever it comes into view. A window told here, and every
// window inside it, keeps what the screen showed there instead, until it draws: a video surface
// uncovered goes on showing the picture that covered it until its own player's next picture.
namespace WindowReveal {

void KeepScreenContents(WId window);

}  // namespace WindowReveal
