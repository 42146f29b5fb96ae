// SPDX-License-Identifier: GPL-3.0-or-later
#include "control/ResumePositions.h"

#include <sys/stat.h>

#include <QDebug>
#include <algorithm>
#include <limits>

#include "platform/FileBytes.h"
#include "platform/NativeFileName.h"
#include "playback/PathText.h"

namespace {

// One line per file, the oldest first: position, size, modification time and the path's bytes
// percent-encoded, so that no name can break a line; then, only where there are any, the delays of
// the subtitles and the sound.
const QByteArray kHeader = "kinorama resume positions 1";
// Load and Change share this limit, so neither accepts a store that is too large for the other.
constexpr qint64 kMaxStoreBytes = 16 * 1024 * 1024;

// Tells a file from a later one under the same name. A size of -1 stands for no regular file;
// Parse takes no size below 0, so such an identity matches no stored entry.
struct Identity {
  qint64 size = -1;
  qint64 modifiedNs = 0;
};

Identity IdentityOf(const QString& absolutePath) {
  struct stat status {};
  if (::stat(NativeFileName::ToBytes(absolutePath).constData(), &status) != 0 || !S_ISREG(status.st_mode))
    return {};
  // The seconds are widened before the multiplication: 5 s and 7 ns become 5000000007.
  return {status.st_size, qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec};
}

// Decimal digits only: Qt's own reading would stop at a zero byte and take what stands before it.
std::optional<qint64> NumberIn(const QByteArray& field, qint64 least) {
  // One leading minus is set aside for the digit check, so "-5" passes it, while "+5", "--5" and
  // "-" do not. The value is still read from the whole field, and one too large for 64 bits clears
  // ok.
  const QByteArray digits = field.startsWith('-') ? field.mid(1) : field;
  const bool decimal = !digits.isEmpty() && std::all_of(digits.cbegin(), digits.cend(), [](char digit) {
    return digit >= '0' && digit <= '9';
  });
  bool ok = false;
  const qint64 number = field.toLongLong(&ok);
  if (!decimal || !ok || number < least) return std::nullopt;
  return number;
}

// Which file the name stands for, and how it was when last changed; empty when there is none.
QByteArray StampOf(const QString& path) {
  struct stat status {};
  if (::lstat(NativeFileName::ToBytes(path).constData(), &status) != 0) return {};
  // Device and inode tell when another file has taken the name, size and times when the same file
  // was rewritten.
  return QByteArray::number(quint64(status.st_dev)) + ' ' + QByteArray::number(quint64(status.st_ino)) + ' ' +
         QByteArray::number(qint64(status.st_size)) + ' ' +
         QByteArray::number(qint64(status.st_mtim.tv_sec)) + ' ' +
         QByteArray::number(qint64(status.st_mtim.tv_nsec)) + ' ' +
         QByteArray::number(quint64(status.st_ctim.tv_nsec));
}

}  // namespace

ResumePositions::ResumePositions(const QString& storePath) : storePath_(storePath) {}

std::optional<qint64> ResumePositions::Find(const QString& path) const {
  const std::optional<Spot> spot = FindSpot(path);
  return spot ? std::optional(spot->positionMs) : std::nullopt;
}

// Path, size and modification time must all match, so a file changed since it was remembered
// normally has no spot any more.
std::optional<ResumePositions::Spot> ResumePositions::FindSpot(const QString& path) const {
  const QString absolute = PathText::Absolute(path);
  const Identity identity = IdentityOf(absolute);
  for (const Entry& entry : Load()) {
    if (entry.path == absolute && entry.size == identity.size && entry.modifiedNs == identity.modifiedNs)
      return Spot{entry.positionMs, entry.delays};
  }
  return std::nullopt;
}

WriteResult ResumePositions::Remember(const QString& path, qint64 timeMs, qint64 lengthMs,
                                      SyncDelays delays) {
  if (timeMs <= kMarginMs || timeMs >= lengthMs - kMarginMs) return Forget(path);
  const QString absolute = PathText::Absolute(path);
  const Identity identity = IdentityOf(absolute);
  // A size of -1 must not reach the store: Parse would reject that line and with it every other
  // entry.
  if (identity.size < 0) return {};
  return Change([&](QList<Entry>& entries) {
    // Removing before appending keeps one entry per path and moves it to the end, the newest
    // place. The cut to kMaxFiles then takes from the front, where the oldest stand.
    entries.removeIf([&](const Entry& entry) { return entry.path == absolute; });
    entries.append({absolute, identity.size, identity.modifiedNs, timeMs, delays});
    if (entries.size() > kMaxFiles) entries.remove(0, entries.size() - kMaxFiles);
    return true;
  });
}

// Most files forgotten were never kept: only a store that holds the file is locked and written.
WriteResult ResumePositions::Forget(const QString& path) {
  const QString absolute = PathText::Absolute(path);
  const auto isFile = [&](const Entry& entry) { return entry.path == absolute; };
  const QList<Entry> kept = Load();
  if (std::none_of(kept.cbegin(), kept.cend(), isFile)) return {};
  // The store may have changed since Load, so the edit searches again and returns false if the
  // entry is gone by now.
  return Change([&](QList<Entry>& entries) { return entries.removeIf(isFile) > 0; });
}

QList<ResumePositions::Entry> ResumePositions::Load() const {
  // The stamp is taken before the bytes are read. If the store changes in between, new entries sit
  // under an old stamp and the next Load reads again; the other order could keep old entries under
  // a new stamp.
  QByteArray stamp = StampOf(storePath_);
  if (lastRead_ && !stamp.isEmpty() && lastRead_->stamp == stamp) return lastRead_->entries;
  QList<Entry> entries = Parse(FileBytes::ReadOwn(storePath_, kMaxStoreBytes));
  lastRead_ = Reading{std::move(stamp), entries};
  return entries;
}

// One line that does not read as an entry makes the whole store untrusted.
QList<ResumePositions::Entry> ResumePositions::Parse(const std::optional<QByteArray>& bytes) {
  // A store without its final line end may have been cut short and counts as empty. Below,
  // chopped(1) drops that line end, as split would otherwise yield an empty last line that fails
  // the field count.
  if (!bytes || !bytes->endsWith('\n')) return {};
  QList<QByteArray> lines = bytes->chopped(1).split('\n');
  if (lines.takeFirst() != kHeader) return {};
  QList<Entry> entries;
  for (const QByteArray& line : lines) {
    const QList<QByteArray> fields = line.split(' ');
    // Four fields mean no delays, six carry both: "90000 700 5 /a.mkv" is position 90000, size
    // 700, modification time 5 and the path.
    if (fields.size() != 4 && fields.size() != 6) return {};
    const auto position = NumberIn(fields[0], 1);
    const auto size = NumberIn(fields[1], 0);
    // Times before 1970 are negative, so this field has no lower bound of its own.
    const auto modified = NumberIn(fields[2], std::numeric_limits<qint64>::min());
    const QString path = NativeFileName::FromBytes(QByteArray::fromPercentEncoding(fields[3]));
    if (!position || !size || !modified || !path.startsWith('/')) return {};
    SyncDelays delays;
    if (fields.size() == 6) {
      const auto subtitleMs = NumberIn(fields[4], std::numeric_limits<qint64>::min());
      const auto soundMs = NumberIn(fields[5], std::numeric_limits<qint64>::min());
      if (!subtitleMs || !soundMs) return {};
      delays = {*subtitleMs, *soundMs};
    }
    entries.append({path, *size, *modified, *position, delays});
  }
  // The newest entries stand last: with kMaxFiles + 2 of them the start is 2, and the two oldest
  // fall away.
  return entries.mid(qMax(0, int(entries.size()) - kMaxFiles));
}

QByteArray ResumePositions::Serialize(const QList<Entry>& entries) {
  QByteArray bytes = kHeader + '\n';
  for (const Entry& entry : entries) {
    // A space in the path would add a field, so "/my film.mkv" is written as "/my%20film.mkv"; "/"
    // stays as it is.
    bytes += QByteArray::number(entry.positionMs) + ' ' + QByteArray::number(entry.size) + ' ' +
             QByteArray::number(entry.modifiedNs) + ' ' +
             NativeFileName::ToBytes(entry.path).toPercentEncoding("/");
    if (!entry.delays.IsNone())
      bytes +=
          ' ' + QByteArray::number(entry.delays.subtitleMs) + ' ' + QByteArray::number(entry.delays.soundMs);
    bytes += '\n';
  }
  return bytes;
}

// Edits the entries parsed from the bytes Update hands in, not the cached ones. A store that Parse
// rejects reaches edit as an empty list, so Remember then puts only its own entry in it. When edit
// returns false, no new bytes are handed back.
WriteResult ResumePositions::Change(const std::function<bool(QList<Entry>& entries)>& edit) const {
  const WriteResult result =
      FileBytes::Update(storePath_, kMaxStoreBytes, [&](const std::optional<QByteArray>& current) {
        QList<Entry> entries = Parse(current);
        return edit(entries) ? std::optional(Serialize(entries)) : std::nullopt;
      });
  if (!result.Succeeded())
    qWarning().noquote() << "Where files were left off is not kept in" << storePath_ << "-"
                         << result.Describe();
  return result;
}
