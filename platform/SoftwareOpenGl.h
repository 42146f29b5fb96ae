// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Whether OpenGL on this display would be drawn by the CPU (llvmpipe, softpipe, swrast). There the
// plain X11 video output costs a fifth of the CPU of the OpenGL one.
namespace SoftwareOpenGl {

bool Likely();

}  // namespace SoftwareOpenGl
