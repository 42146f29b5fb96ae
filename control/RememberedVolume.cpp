// SPDX-License-Identifier: GPL-3.0-or-later
#include "control/RememberedVolume.h"

#include <QDebug>

#include "platform/FileBytes.h"

namespace {

// Reads a kept volume and writes changes back after a pause. Note only stores the value in
// pending_ and restarts the timer; the timer or the destructor then calls WritePending, which
// compares it with written_, the value last read from or written to the file. Only a failure met
// by the timer reaches onFailure_.
const QByteArray kVolumeKey = "volume=";
constexpr qint64 kMaxSettingsBytes = 64 * 1024;

}  // namespace

RememberedVolume::RememberedVolume(const QString& settingsPath, FailureSink onFailure)
    : settingsPath_(settingsPath), onFailure_(std::move(onFailure)) {
  writeDelay_.setSingleShot(true);
  writeDelay_.setInterval(kWriteDelayMs);
  QObject::connect(&writeDelay_, &QTimer::timeout, &writeDelay_, [this] {
    const WriteResult result = WritePending();
    if (!result.Succeeded() && onFailure_) onFailure_(result);
  });
}

RememberedVolume::~RememberedVolume() { WritePending(); }

std::optional<int> RememberedVolume::Read() {
  const std::optional<QByteArray> bytes = FileBytes::ReadOwn(settingsPath_, kMaxSettingsBytes);
  if (!bytes) return std::nullopt;
  for (const QByteArray& line : bytes->split('\n')) {
    if (!line.startsWith(kVolumeKey)) continue;
    bool ok = false;
    const int volume = line.mid(kVolumeKey.size()).toInt(&ok);
    // The first volume line decides: if its value is no number or lies outside 0 to 100, later
    // lines are not looked at.
    if (!ok || volume < 0 || volume > 100) return std::nullopt;
    written_ = volume;
    return volume;
  }
  return std::nullopt;
}

void RememberedVolume::Note(int volume) {
  pending_ = volume;
  writeDelay_.start();
}

// A failed write is tried again with the next change, and at the end of the run.
WriteResult RememberedVolume::WritePending() {
  writeDelay_.stop();
  // -1 means that no volume was noted. A slider moved from a kept 30 to 50 and back to 30 within
  // the delay writes nothing.
  if (pending_ < 0 || pending_ == written_) return {};
  const WriteResult result =
      FileBytes::WriteAtomically(settingsPath_, kVolumeKey + QByteArray::number(pending_) + '\n');
  if (result.Succeeded()) {
    written_ = pending_;
  } else {
    qWarning().noquote() << "The volume is not kept in" << settingsPath_ << "-" << result.Describe();
  }
  return result;
}
