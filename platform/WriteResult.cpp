// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/WriteResult.h"

#include <cerrno>

// Builds failure results and words them for the log; error_ alone tells success from failure, so
// step_ counts only once Failed has set both.
WriteResult WriteResult::Failed(Step step, int error) {
  WriteResult result;
  result.step_ = step;
  result.error_ = error != 0 ? error : EIO;  // a failure never reads as written
  return result;
}

QString WriteResult::Reason() const { return qt_error_string(error_); }

QString WriteResult::Describe() const {
  if (Succeeded()) return "written";
  const auto step = [this] {
    switch (step_) {
      case Step::Locking: return "locking";
      case Step::CreatingTemporary: return "creating a file beside it";
      case Step::Writing: return "writing";
      case Step::Renaming: return "renaming into place";
    }
    // Only a value outside the four enumerators gets here.
    return "";
  };
  // One arg call fills both places, so a "%1" within the system's message stays as it is.
  return QString("%1: %2").arg(step(), Reason());
}
