// SPDX-License-Identifier: GPL-3.0-or-later
#include "control/FailedWriteNotice.h"

// Turns the first failed write into a notice; told_ then silences every later one.
std::optional<QString> FailedWriteNotice::TextFor(const WriteResult& result) {
  if (result.Succeeded() || told_) return std::nullopt;
  told_ = true;
  return notKept_ + ": " + result.Reason();
}
