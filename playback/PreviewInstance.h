// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <future>

#include "playback/LibVlcOwners.h"

// The hover preview's own libVLC instance, with its own scaler. It is made once, on a thread of its
// own, as soon as the first file plays, so that loading libVLC's modules never holds the window's
// thread when the pointer first comes to the position bar; every preview player shares it.
class PreviewInstance {
 public:
  // Starts the making; once.
  void MakeAhead();
  // A reference of its own for the caller, to be released with libvlc_release; null when libVLC
  // failed. Waits only for a making still under way.
  libvlc_instance_t* Retain();

 private:
  std::shared_future<LibVlcInstance> made_;  // the last copy to go waits for the making
};
