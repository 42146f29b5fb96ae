// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// What became of writing a file: written, or the step that failed with the system's error number.
class WriteResult {
 public:
  enum class Step { Locking, CreatingTemporary, Writing, Renaming };

  WriteResult() = default;  // written
  static WriteResult Failed(Step step, int error);

  bool Succeeded() const { return error_ == 0; }
  Step FailedStep() const { return step_; }  // of a failure only
  int Error() const { return error_; }
  // The system's words for the error, in the user's language where the system has them.
  QString Reason() const;
  // For the log: the step that failed and why, e.g. "renaming into place: Is a directory".
  QString Describe() const;

 private:
  Step step_ = Step::Locking;
  int error_ = 0;
};
