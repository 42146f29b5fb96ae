// SPDX-License-Identifier: GPL-3.0-or-later
#include "control/PlaylistPass.h"

// Counts ends in a row without progress; a start by the user or any progress sets the count back
// to 0.
void PlaylistPass::UserStarted() {
  currentPlayed_ = false;
  endsWithoutPlaying_ = 0;
}

void PlaylistPass::FileProgressed() {
  currentPlayed_ = true;
  endsWithoutPlaying_ = 0;
}

void PlaylistPass::FileEnded() {
  if (!currentPlayed_) ++endsWithoutPlaying_;
  currentPlayed_ = false;
}

// With three rows the third such end makes this true.
bool PlaylistPass::FullPassWithoutPlaying(int rowCount) const { return endsWithoutPlaying_ >= rowCount; }
