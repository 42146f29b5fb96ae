// SPDX-License-Identifier: GPL-3.0-or-later
#include "control/PlaylistFileReader.h"

#include <QMap>
#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "control/PlaylistEntry.h"
#include "control/PlaylistLines.h"
#include "platform/FileBytes.h"
#include "platform/NativeFileName.h"
#include "playback/PathText.h"

namespace PlaylistFileReader {

namespace {

constexpr qint64 kHeadBytes = 512;

// The same list under any name (a link, "..") is one list.
std::string Identity(const QString& path) {
  const std::string bytes = NativeFileName::ToBytes(PathText::Absolute(path)).toStdString();
  std::error_code error;
  const std::filesystem::path canonical = std::filesystem::canonical(bytes, error);
  return error ? bytes : canonical.native();
}

// "FileN=" keys: N, and the entry; titles, lengths and counts say nothing of files.
std::optional<std::pair<int, QByteArray>> PlsEntry(const QByteArray& line) {
  const qsizetype equals = line.indexOf('=');
  const QByteArray key = line.left(equals).trimmed().toLower();
  bool isNumber = false;
  const int number = key.mid(4).toInt(&isNumber);
  if (equals <= 0 || !key.startsWith("file") || !isNumber) return std::nullopt;
  return std::pair(number, line.mid(equals + 1).trimmed());
}

// One reading of a list and the lists it names, within the limits.
class Reading {
 public:
  explicit Reading(const Limits& limits) : limits_(limits), bytesLeft_(limits.bytes) {}

  void ReadList(const QString& path, int depth);
  Entries Take() { return std::move(entries_); }

 private:
  void ReadLines(const QString& path, const PlaylistLines::Sink& sink);
  void ReadM3u(const QString& path, const QString& folder, bool mayBeLatin1, int depth);
  void ReadPls(const QString& path, const QString& folder, int depth);
  bool Take(const QByteArray& entry, const QString& folder, bool mayBeLatin1, int depth);

  const Limits limits_;
  qint64 bytesLeft_;
  std::set<std::string> listsRead_;
  Entries entries_;
  bool full_ = false;  // as many files as the limit allows
};

void Reading::ReadList(const QString& path, int depth) {
  if (!listsRead_.insert(Identity(path)).second) {
    ++entries_.skipped;  // a loop: the list has given its files already
    return;
  }
  const QString absolute = PathText::Absolute(path);
  const QString folder = absolute.left(absolute.lastIndexOf('/'));
  const QString extension = PathText::Extension(path).toLower();
  if (extension == ".pls") return ReadPls(path, folder, depth);
  ReadM3u(path, folder, extension != ".m3u8", depth);
}

// The byte limit holds for all lists of the reading together, nested ones within their parent's reading.
void Reading::ReadLines(const QString& path, const PlaylistLines::Sink& sink) {
  PlaylistLines lines(sink);
  bool more = true;
  const bool read = FileBytes::ReadInPieces(path, bytesLeft_, [&](QByteArrayView piece) {
    const QByteArrayView kept = piece.first(std::min<qint64>(piece.size(), bytesLeft_));
    bytesLeft_ -= kept.size();
    more = lines.Feed(kept);
    if (bytesLeft_ <= 0) entries_.cut = true;
    return more && bytesLeft_ > 0;
  });
  // A line cut by the limit could name another file.
  if (read && more && bytesLeft_ > 0) lines.Finish();
}

void Reading::ReadM3u(const QString& path, const QString& folder, bool mayBeLatin1, int depth) {
  ReadLines(path, [&](const QByteArray& line, bool whole) {
    if (line.startsWith('#')) return true;
    if (!whole) {
      ++entries_.skipped;
      return true;
    }
    return Take(line, folder, mayBeLatin1, depth);
  });
}

// Entries go in the order of their numbers, wherever they stand: only the lowest are kept.
void Reading::ReadPls(const QString& path, const QString& folder, int depth) {
  QMap<int, QByteArray> byNumber;
  bool dropped = false;
  ReadLines(path, [&](const QByteArray& line, bool whole) {
    const auto entry = PlsEntry(line);
    if (!entry) return true;
    if (!whole) {
      ++entries_.skipped;
      return true;
    }
    byNumber.insert(entry->first, entry->second);
    if (byNumber.size() > limits_.files) {
      byNumber.erase(std::prev(byNumber.end()));
      dropped = true;
    }
    return true;
  });
  for (const QByteArray& entry : std::as_const(byNumber)) {
    if (!Take(entry, folder, true, depth)) return;
  }
  if (dropped) entries_.cut = true;
}

// False once the reading holds as many files as it may.
bool Reading::Take(const QByteArray& entry, const QString& folder, bool mayBeLatin1, int depth) {
  const QString file = PlaylistEntry::LocalFile(entry, folder, mayBeLatin1);
  if (file.isEmpty() || (IsPlaylistFile(file) && depth >= limits_.depth)) {
    ++entries_.skipped;
  } else if (IsPlaylistFile(file)) {
    ReadList(file, depth + 1);
  } else if (entries_.files.size() >= limits_.files) {
    entries_.cut = full_ = true;
  } else {
    entries_.files.append(file);
  }
  return !full_;
}

}  // namespace

bool IsPlaylistFile(const QString& path) {
  const QString extension = PathText::Extension(path).toLower();
  return extension == ".m3u" || extension == ".m3u8" || extension == ".pls";
}

bool StartsAsPlaylist(QByteArrayView head) {
  const QByteArray text = PlaylistLines::Decoded(head);
  return text.startsWith("#EXTM3U") || text.toLower().startsWith("[playlist]");
}

bool IsTextPlaylist(const QString& path) {
  const std::optional<QByteArray> head = FileBytes::Head(path, kHeadBytes);
  return head && StartsAsPlaylist(*head);
}

Entries Read(const QString& listPath, const Limits& limits) {
  Reading reading(limits);
  reading.ReadList(listPath, 0);
  return reading.Take();
}

}  // namespace PlaylistFileReader
