// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGui/qwindowdefs.h>

#include <QThreadPool>
#include <functional>
#include <memory>

struct LibVlcPlayerLife;

// libVLC 3 stops a player synchronously and, on some Matroska files, for seconds. A player that has
// to stop is therefore handed to a worker thread that stops and releases it, so the GUI thread never
// waits for a stop. Each player draws into the window it was given until the worker has released it.
class PlayerRetirement {
 public:
  // Called on the worker once the player that drew into the window is gone.
  using WindowReleased = std::function<void(WId window)>;

  PlayerRetirement();
  ~PlayerRetirement();

  // Until every player handed over is gone, and with it its callbacks.
  void WaitForDone();

  void Retire(std::unique_ptr<LibVlcPlayerLife> player, WindowReleased released);
  // Other work that may block on libVLC shares the workers.
  void Run(std::function<void()> job);

 private:
  QThreadPool workers_;
};
