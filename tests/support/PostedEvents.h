// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace PostedEvents {

// True once everything posted to this thread's event loop before the call has been delivered (queued
// signals and calls, and what the engine hands over from its threads): a marker posted now comes after
// it. A test that shows that something does not happen waits for this instead of for a time.
bool Delivered();

}  // namespace PostedEvents
