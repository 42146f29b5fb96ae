// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

namespace {

constexpr auto kRetryInterval = std::chrono::milliseconds(5);

}  // namespace

// Holders keep the lock for a read and a write of a small file: a short wait is all it takes, and a
// holder stuck for longer (stopped, or on a hung network folder) does not hang this one.
FileLock::FileLock(const QByteArray& lockPath, int waitMs) {
  fd_ = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
  if (fd_ < 0) {
    error_ = errno;
    return;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
  while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    error_ = errno;
    if ((error_ != EWOULDBLOCK && error_ != EINTR) || std::chrono::steady_clock::now() >= deadline) return;
    std::this_thread::sleep_for(kRetryInterval);
  }
  error_ = 0;
}

FileLock::~FileLock() {
  if (fd_ >= 0) ::close(fd_);
}
