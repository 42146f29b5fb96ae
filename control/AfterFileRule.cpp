// SPDX-License-Identifier: GPL-3.0-or-later
#include "control/AfterFileRule.h"

// Also when the ended file's row was removed while it played: the row after it comes next. An empty
// list has no first row to loop back to. A list that has just been through every row without a file
// playing comes to rest as if looping were off, and the chosen action runs as usual. A file without
// a row leaves the action alone: the list has not come to its end.
AfterFileRule::Decision AfterFileRule::AfterEnd(int rowAfter, int rowCount, bool loop,
                                                const PlaylistPass& pass) {
  if (rowAfter >= 0 && rowAfter < rowCount) return {rowAfter, true, false};
  const bool loopsBackToFirstRow = loop && rowCount > 0 && !pass.FullPassWithoutPlaying(rowCount);
  return {loopsBackToFirstRow ? std::optional(0) : std::nullopt, false, rowAfter >= 0};
}

// After the last row, a looping list goes on with the first.
int AfterFileRule::NextRow(int markedRow, int rowCount, bool loop) {
  const int next = markedRow + 1;
  return next >= rowCount && loop && markedRow >= 0 ? 0 : next;
}
