// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/QuitSignals.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace {

volatile std::sig_atomic_t requestSocket = -1;

// Non-blocking: a flood of signals must never hold the handler, and the reader empties the socket.
std::array<int, 2> SocketPair() {
  std::array<int, 2> sockets = {-1, -1};
  ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, sockets.data());
  return sockets;
}

// Only what is safe in a signal handler: one byte written, errno left as it was.
void OnSignal(int) {
  const int savedErrno = errno;
  [[maybe_unused]] const ssize_t written = ::write(requestSocket, "q", 1);
  errno = savedErrno;
}

}  // namespace

QuitSignals::QuitSignals() : sockets_(SocketPair()), notifier_(sockets_[1], QSocketNotifier::Read) {
  connect(&notifier_, &QSocketNotifier::activated, this, &QuitSignals::TakeRequests);
  requestSocket = sockets_[0];
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;  // other threads' system calls go on undisturbed
  for (std::size_t i = 0; i < kSignals.size(); ++i) ::sigaction(kSignals[i], &action, &previous_[i]);
}

QuitSignals::~QuitSignals() {
  for (std::size_t i = 0; i < kSignals.size(); ++i) ::sigaction(kSignals[i], &previous_[i], nullptr);
  requestSocket = -1;
  for (const int socket : sockets_) ::close(socket);
}

// Several signals at once are one request.
void QuitSignals::TakeRequests() {
  char bytes[64];
  while (::read(sockets_[1], bytes, sizeof bytes) > 0) continue;
  emit QuitRequested();
}
