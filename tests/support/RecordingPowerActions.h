// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

#include "platform/PowerActions.h"

// Nothing in a test may touch the machine; an action that runs anyway shows up in the list, and is
// answered at once.
class RecordingPowerActions final : public PowerActions {
 public:
  explicit RecordingPowerActions(QStringList* calls) : calls_(calls) {}
  void Hibernate(Answered answered) override {
    calls_->append("Hibernate");
    answered();
  }
  void PowerOff(Answered answered) override {
    calls_->append("PowerOff");
    answered();
  }

 private:
  QStringList* calls_;
};
