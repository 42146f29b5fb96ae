// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace EventLoopLatency {

// How long a zero-delay timer waits for its turn: the GUI thread is free when it runs promptly.
// Time the thread spent ready but waiting for a core is left out, so a busy machine does not count
// as a blocked GUI.
int Measure();

}  // namespace EventLoopLatency
