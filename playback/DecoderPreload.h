// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <future>

// libVLC loads its decoder module, and with it libavcodec and the many libraries behind that, only
// when the first file starts: the largest share of the wait for the first picture of a run. Loaded
// beforehand on a thread of its own, while the window waits for its first file, the module is
// already there when libVLC asks for it.
namespace DecoderPreload {

// The loading under way; waits for it when it goes. Loads nothing where the module is not found.
std::future<void> Start();

}  // namespace DecoderPreload
