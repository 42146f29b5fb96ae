// SPDX-License-Identifier: GPL-3.0-or-later
#include "control/RememberedVolume.h"

#include "platform/FileBytes.h"

namespace {

// Reads the volume from the first line that starts with the key, and writes it back late. Note
// only sets pending_ and restarts the timer; WritePending runs when the timer fires or the object
// goes. written_ holds the value last read or written.
const QByteArray kVolumeKey = "volume=";
constexpr qint64 kMaxSettingsBytes = 64 * 1024;

}  // namespace

RememberedVolume::RememberedVolume(const QString& settingsPath) : settingsPath_(settingsPath) {
  writeDelay_.setSingleShot(true);
  writeDelay_.setInterval(kWriteDelayMs);
  QObject::connect(&writeDelay_, &QTimer::timeout, &writeDelay_, [this] { WritePending(); });
}

RememberedVolume::~RememberedVolume() { WritePending(); }

std::optional<int> RememberedVolume::Read() {
  const std::optional<QByteArray> bytes = FileBytes::ReadOwn(settingsPath_, kMaxSettingsBytes);
  if (!bytes) return std::nullopt;
  for (const QByteArray& line : bytes->split('\n')) {
    if (!line.startsWith(kVolumeKey)) continue;
    bool ok = false;
    const int volume = line.mid(kVolumeKey.size()).toInt(&ok);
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

void RememberedVolume::WritePending() {
  writeDelay_.stop();
  // With 30 in the file, a change to 40 and back to 30 before the timer fires writes nothing.
  if (pending_ < 0 || pending_ == written_) return;
  // written_ follows only a successful write, so a later call tries again after a failure.
  if (FileBytes::WriteAtomically(settingsPath_, kVolumeKey + QByteArray::number(pending_) + '\n'))
    written_ = pending_;
}
