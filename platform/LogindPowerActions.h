// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <chrono>

#include "platform/PowerActions.h"

// Asks systemd-logind on the system bus; no shell and no command line are involved. A refusal or
// a missing answer is logged.
class LogindPowerActions final : public PowerActions {
 public:
  // Long enough for a person to type a password into the authentication prompt.
  static constexpr std::chrono::milliseconds kAnswerLimit{60000};

  explicit LogindPowerActions(std::chrono::milliseconds answerLimit = kAnswerLimit);

  void Hibernate(Answered answered) override;
  void PowerOff(Answered answered) override;

 private:
  void CallManager(const QString& method, Answered answered);

  std::chrono::milliseconds answerLimit_;
  bool waiting_ = false;
  QObject pendingCalls_;  // owns the waits, so that none answers after this object is gone
};
