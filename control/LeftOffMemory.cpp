// SPDX-License-Identifier: GPL-3.0-or-later
#include "control/LeftOffMemory.h"

#include <optional>
#include <utility>

#include "playback/MediaTime.h"

// One thread: a question asked after a change is answered with the change made.
LeftOffMemory::LeftOffMemory(const QString& storePath, Tell tell)
    : positions_(storePath), tell_(std::move(tell)) {
  worker_.setMaxThreadCount(1);
  // A negative expiry keeps the idle thread alive between requests.
  worker_.setExpiryTimeout(-1);
}

// The last changes, made at quit, are written before the program goes.
LeftOffMemory::~LeftOffMemory() { worker_.waitForDone(); }

void LeftOffMemory::FileStarting(const QString& path) {
  const quint64 start = ++starts_;
  // Empty means not answered yet. StartFromBeginning has to come after this call, or its 0 is lost
  // here.
  resumeAtMs_.reset();
  waitingSeek_ = nullptr;
  waitingRestore_ = nullptr;
  worker_.start([this, path, start] {
    const std::optional<ResumePositions::Spot> spot = positions_.FindSpot(path);
    // Queued to answers_, so that starts_, the resume values and the waiting callbacks are touched
    // on its thread alone and need no lock.
    QMetaObject::invokeMethod(
        &answers_, [this, start, spot] { Found(start, spot); }, Qt::QueuedConnection);
  });
}

// Only the latest start's answer counts, and only while nothing else has decided where it starts.
void LeftOffMemory::Found(quint64 start, const std::optional<ResumePositions::Spot>& spot) {
  // If a second file starts before the first is answered, the first answer carries 1 while starts_
  // is 2, and it is dropped.
  if (start != starts_ || resumeAtMs_) return;
  // A file without a spot gets 0, not empty: the store has answered, and there is nowhere to seek.
  resumeAtMs_ = spot ? spot->positionMs : 0;
  resumeDelays_ = spot ? spot->delays : SyncDelays{};
  if (waitingSeek_)
    GoOnWhereLeftOff(waitingLengthMs_, std::exchange(waitingSeek_, nullptr),
                     std::exchange(waitingRestore_, nullptr));
}

void LeftOffMemory::GoOnWhereLeftOff(qint64 lengthMs, const Seek& seek, const RestoreDelays& restoreDelays) {
  if (!resumeAtMs_) {
    waitingSeek_ = seek;
    waitingRestore_ = restoreDelays;
    waitingLengthMs_ = lengthMs;
    return;
  }
  // Leaves 0 behind, so a second call for the same start does nothing while KnowsWhereToStart
  // stays true.
  const qint64 target = std::exchange(*resumeAtMs_, 0);
  // A spot at 60000 is refused for a length of 60000, but taken for a length of 0, which is
  // unknown.
  if (target <= 0 || (lengthMs > 0 && target >= lengthMs)) return;
  seek(target);
  const SyncDelays delays = std::exchange(resumeDelays_, {});
  if (restoreDelays && !delays.IsNone()) restoreDelays(delays);
  QString where = FormatMediaTime(target);
  if (!delays.IsNone()) where += " · " + delays.Summary();
  tell_(tr("Fortgesetzt bei %1 · Pos1: von vorn").arg(where));
}

void LeftOffMemory::LeftOff(const QString& path, qint64 timeMs, qint64 lengthMs, SyncDelays delays) {
  // Captured by value, as the change runs after the caller has returned.
  Write(
      [this, path, timeMs, lengthMs, delays] { return positions_.Remember(path, timeMs, lengthMs, delays); });
}

void LeftOffMemory::Ended(const QString& path) {
  Write([this, path] { return positions_.Forget(path); });
}

void LeftOffMemory::Write(std::function<WriteResult()> change) {
  worker_.start([this, change = std::move(change)] {
    const WriteResult result = change();
    if (result.Succeeded()) return;
    // The notice is worked out back on the thread of answers_, as told_ is unguarded and tell_
    // belongs to the caller's side.
    QMetaObject::invokeMethod(
        &answers_, [this, result] { TellFailedWrite(result); }, Qt::QueuedConnection);
  });
}

void LeftOffMemory::TellFailedWrite(const WriteResult& result) {
  if (const std::optional<QString> text = writeNotice_.TextFor(result)) tell_(*text);
}
