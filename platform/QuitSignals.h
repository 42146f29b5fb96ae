// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <array>
#include <csignal>

// The requests to end the program that come as signals: SIGTERM (logout, "kill"), SIGINT (Ctrl+C in
// a terminal) and SIGHUP (the terminal closed). Each becomes a Qt signal on the thread that made this
// object, so that the program ends on its usual way, with everything it started. One object at a time.
class QuitSignals : public QObject {
  Q_OBJECT

 public:
  QuitSignals();
  // The signals get back the handling they had before.
  ~QuitSignals() override;

 signals:
  void QuitRequested();

 private:
  static constexpr std::array kSignals = {SIGTERM, SIGINT, SIGHUP};

  void TakeRequests();

  // The handler writes into the first socket; the second is read on the event loop.
  std::array<int, 2> sockets_;
  QSocketNotifier notifier_;
  std::array<struct sigaction, kSignals.size()> previous_{};
};
