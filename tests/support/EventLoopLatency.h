// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace EventLoopLatency {

// How long a zero-delay timer waits for its turn: the GUI thread is free when it runs promptly.
int Measure();

}  // namespace EventLoopLatency
