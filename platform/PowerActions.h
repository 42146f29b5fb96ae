#pragma once

// What the program may do to the computer after the last file. Tests replace it, so that no
// test can ever put the machine it runs on to sleep or switch it off.
class PowerActions {
 public:
  virtual ~PowerActions() = default;
  virtual void Hibernate() = 0;  // returns when the system has answered, whatever it said
  virtual void PowerOff() = 0;
};
