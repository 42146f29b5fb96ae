// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

#include "platform/WriteResult.h"

// The user's notice that a file the program keeps for the next run could not be written: given once
// a run, with the reason of the first failure, as the log has every one.
class FailedWriteNotice {
 public:
  // What was not kept, e.g. "Lautstärke nicht gespeichert".
  explicit FailedWriteNotice(const QString& notKept) : notKept_(notKept) {}

  // The text for the user; nothing for a write that succeeded, or once one failure has been told.
  std::optional<QString> TextFor(const WriteResult& result);

 private:
  QString notKept_;
  bool told_ = false;
};
