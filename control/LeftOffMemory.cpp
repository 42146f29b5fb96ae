// SPDX-License-Identifier: GPL-3.0-or-later
#include "control/LeftOffMemory.h"

#include <optional>
#include <utility>

#include "playback/MediaTime.h"

LeftOffMemory::LeftOffMemory(const QString& storePath, Tell tell)
    : positions_(storePath), tell_(std::move(tell)) {}

void LeftOffMemory::FileStarting(const QString& path) {
  const std::optional<ResumePositions::Spot> spot = positions_.FindSpot(path);
  resumeAtMs_ = spot ? spot->positionMs : 0;
  resumeDelays_ = spot ? spot->delays : SyncDelays{};
}

void LeftOffMemory::GoOnWhereLeftOff(const Seek& seek, const RestoreDelays& restoreDelays) {
  if (resumeAtMs_ <= 0) return;
  const qint64 target = std::exchange(resumeAtMs_, 0);
  seek(target);
  const SyncDelays delays = std::exchange(resumeDelays_, {});
  if (restoreDelays && !delays.IsNone()) restoreDelays(delays);
  QString where = FormatMediaTime(target);
  if (!delays.IsNone()) where += " · " + delays.Summary();
  tell_(tr("Fortgesetzt bei %1 · Pos1: von vorn").arg(where));
}

void LeftOffMemory::LeftOff(const QString& path, qint64 timeMs, qint64 lengthMs, SyncDelays delays) {
  TellFailedWrite(positions_.Remember(path, timeMs, lengthMs, delays));
}

void LeftOffMemory::Ended(const QString& path) { TellFailedWrite(positions_.Forget(path)); }

void LeftOffMemory::TellFailedWrite(const WriteResult& result) {
  if (const std::optional<QString> text = writeNotice_.TextFor(result)) tell_(*text);
}
