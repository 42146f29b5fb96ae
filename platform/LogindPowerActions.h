#pragma once

#include "platform/PowerActions.h"

// Asks systemd-logind on the system bus; no shell and no command line are involved.
class LogindPowerActions final : public PowerActions {
 public:
  void Hibernate() override;
  void PowerOff() override;
};
