// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

// An exclusive lock on a lock file (created if missing), held from construction until the object goes
// and released by the system also when the process dies. Every holder opens the file for itself, so
// threads of one process exclude each other as processes do.
class FileLock {
 public:
  // Waits up to waitMs for a holder to let go.
  FileLock(const QByteArray& lockPath, int waitMs);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  bool IsHeld() const { return error_ == 0; }
  int Error() const { return error_; }  // the system's error number when not held

 private:
  int fd_ = -1;
  int error_ = 0;
};
