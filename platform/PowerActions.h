// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

// What the program may do to the computer after the last file. Tests replace it, so that no
// test can ever put the machine it runs on to sleep or switch it off.
class PowerActions {
 public:
  // Called once, when the system has answered, whatever it said, or has kept silent too long.
  using Answered = std::function<void()>;

  virtual ~PowerActions() = default;
  // Both return at once: the system may first ask the user to authenticate. A request made while
  // another one waits for its answer is dropped, as that answer ends the program anyway.
  virtual void Hibernate(Answered answered) = 0;
  virtual void PowerOff(Answered answered) = 0;
};
