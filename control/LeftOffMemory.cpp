// SPDX-License-Identifier: GPL-3.0-or-later
#include "control/LeftOffMemory.h"

#include <optional>
#include <utility>

#include "playback/MediaTime.h"

LeftOffMemory::LeftOffMemory(const QString& storePath, Tell tell)
    : positions_(storePath), tell_(std::move(tell)) {}

void LeftOffMemory::FileStarting(const QString& path) { resumeAtMs_ = positions_.Find(path).value_or(0); }

void LeftOffMemory::GoOnWhereLeftOff(qint64 lengthMs, const Seek& seek) {
  const qint64 target = std::exchange(resumeAtMs_, 0);
  if (target <= 0 || (lengthMs > 0 && target >= lengthMs)) return;
  seek(target);
  tell_(tr("Fortgesetzt bei %1 · Pos1: von vorn").arg(FormatMediaTime(target)));
}

void LeftOffMemory::LeftOff(const QString& path, qint64 timeMs, qint64 lengthMs) {
  TellFailedWrite(positions_.Remember(path, timeMs, lengthMs));
}

void LeftOffMemory::Ended(const QString& path) { TellFailedWrite(positions_.Forget(path)); }

void LeftOffMemory::TellFailedWrite(const WriteResult& result) {
  if (const std::optional<QString> text = writeNotice_.TextFor(result)) tell_(*text);
}
