// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include "control/PlaylistPass.h"

// What comes after a file that ended or failed: the next row, the first row again when the list
// loops, or rest; and whether the action chosen for after the last file runs. The controller
// carries the decision out. Also the row that the user's "next" goes to.
class AfterFileRule {
 public:
  struct Decision {
    std::optional<int> row;  // the row to play next; nothing: the playback rests
    bool selectRow = false;  // the row is the next one in the list, not the first one again
    bool runAfterPlaybackAction = false;
  };

  // rowAfter is the row after the file that ended, as PlaylistModel::NextAfterNowPlaying() gives it:
  // rowCount after the last row, -1 when the file had no row. The pass has counted the file's end.
  static Decision AfterEnd(int rowAfter, int rowCount, bool loop, const PlaylistPass& pass);
  // The row after the one marked (-1: none); rowCount or more when there is none.
  static int NextRow(int markedRow, int rowCount, bool loop);
};
