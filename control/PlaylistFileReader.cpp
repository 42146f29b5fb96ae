// SPDX-License-Identifier: GPL-3.0-or-later
#include "control/PlaylistFileReader.h"

#include <QMap>
#include <QUrl>

#include "platform/FileBytes.h"
#include "platform/NativeFileName.h"
#include "playback/PathText.h"

namespace PlaylistFileReader {

namespace {

constexpr qint64 kMaxListBytes = 256 * 1024 * 1024;
const QByteArray kUtf8Bom = "\xEF\xBB\xBF";

// Lines without their CR, blanks at either end and the byte-order mark of the first.
QList<QByteArray> Lines(QByteArray bytes) {
  if (bytes.startsWith(kUtf8Bom)) bytes.remove(0, kUtf8Bom.size());
  QList<QByteArray> lines = bytes.split('\n');
  for (QByteArray& line : lines) line = line.trimmed();
  return lines;
}

// Names are bytes on the disk: a list's entries are taken as such bytes, whatever its encoding.
QList<QByteArray> M3uEntries(const QByteArray& bytes) {
  QList<QByteArray> entries;
  for (const QByteArray& line : Lines(bytes)) {
    if (!line.isEmpty() && !line.startsWith('#')) entries.append(line);
  }
  return entries;
}

// "FileN=" keys, in the order of N wherever they stand; titles, lengths and counts say nothing of files.
QList<QByteArray> PlsEntries(const QByteArray& bytes) {
  QMap<int, QByteArray> byNumber;
  for (const QByteArray& line : Lines(bytes)) {
    const qsizetype equals = line.indexOf('=');
    const QByteArray key = line.left(equals).trimmed().toLower();
    bool isNumber = false;
    const int number = key.mid(4).toInt(&isNumber);
    if (equals > 0 && key.startsWith("file") && isNumber)
      byNumber.insert(number, line.mid(equals + 1).trimmed());
  }
  return byNumber.values();
}

// The local file an entry names, or empty: any URL but file:// names none.
QString LocalFile(const QByteArray& entry, const QString& folder) {
  if (entry.contains("://")) {
    const QUrl url = QUrl::fromEncoded(entry);
    const bool onThisMachine = url.host().isEmpty() || url.host() == "localhost";
    const QString path = PathText::LocalPath(url);
    return onThisMachine && path.startsWith('/') ? path : QString();
  }
  const QString path = NativeFileName::FromBytes(entry);
  return PathText::Absolute(path.startsWith('/') ? path : folder + '/' + path);
}

}  // namespace

bool IsPlaylistFile(const QString& path) {
  const QString extension = PathText::Extension(path).toLower();
  return extension == ".m3u" || extension == ".m3u8" || extension == ".pls";
}

Entries Read(const QString& listPath) {
  const std::optional<QByteArray> bytes = FileBytes::Read(listPath, kMaxListBytes);
  if (!bytes) return {};
  const QString absolute = PathText::Absolute(listPath);
  const QString folder = absolute.left(absolute.lastIndexOf('/'));
  return Parse(*bytes, PathText::Extension(listPath).toLower() == ".pls", folder);
}

Entries Parse(const QByteArray& bytes, bool pls, const QString& folder) {
  Entries result;
  for (const QByteArray& entry : pls ? PlsEntries(bytes) : M3uEntries(bytes)) {
    const QString file = LocalFile(entry, folder);
    // A zero byte would end the name early, at another file's name.
    if (!file.contains(QChar(0)) && PathText::IsExistingFile(file)) {
      result.files.append(file);
    } else {
      ++result.skipped;
    }
  }
  return result;
}

}  // namespace PlaylistFileReader
