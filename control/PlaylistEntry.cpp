// SPDX-License-Identifier: GPL-3.0-or-later
#include "control/PlaylistEntry.h"

#include <QByteArrayList>
#include <QStringDecoder>
#include <QUrl>
#include <cctype>

#include "platform/NativeFileName.h"
#include "playback/PathText.h"

namespace {

bool IsFileUrl(const QByteArray& entry) { return entry.left(5).toLower() == "file:"; }

bool IsStream(const QByteArray& entry) { return entry.contains("://"); }

// "C:\Filme\a.mp4", "C:/a.mp4" and "\\server\share\a.mp4" name nothing here.
bool IsWindowsPath(const QByteArray& entry) {
  // The size test comes first because it guards the reads of entry[0] to entry[2]; the cast keeps
  // bytes above 127 from reaching isalpha as negative values.
  const bool driveLetter = entry.size() >= 3 && std::isalpha(uchar(entry[0])) && entry[1] == ':' &&
                           (entry[2] == '\\' || entry[2] == '/');
  return driveLetter || entry.startsWith("\\\\");
}

bool IsUtf8(const QByteArray& bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8);
  const QString ignored = utf8.decode(bytes);
  return !utf8.hasError();
}

// Only a file of this machine: a zero byte would end the name early, at another file's name.
QString FromFileUrl(const QByteArray& entry) {
  const QUrl url = QUrl::fromEncoded(entry);
  const bool onThisMachine = url.host().isEmpty() || url.host() == "localhost";
  const QString path = PathText::LocalPath(url);
  return onThisMachine && path.startsWith('/') && !path.contains(QChar(0)) ? path : QString();
}

// The ways to read a path entry, the likeliest first.
QByteArrayList Readings(const QByteArray& entry, bool mayBeLatin1) {
  QByteArrayList readings;
  if (mayBeLatin1 && !IsUtf8(entry)) readings.append(QString::fromLatin1(entry).toUtf8());
  readings.append(entry);
  if (entry.contains('\\')) {
    // The count is fixed before the loop appends, so only the readings as written get a copy with
    // slashes. "sub\a.mp4" is thus tried as one file name first, then as "sub/a.mp4".
    for (qsizetype index = 0, count = readings.size(); index < count; ++index)
      readings.append(QByteArray(readings[index]).replace('\\', '/'));
  }
  return readings;
}

QString FromPath(const QByteArray& entry, const QString& folder, bool mayBeLatin1) {
  for (const QByteArray& reading : Readings(entry, mayBeLatin1)) {
    const QString name = NativeFileName::FromBytes(reading);
    if (name.contains(QChar(0))) continue;
    // An empty folder stands for the root: "" + '/' + "a.mp4" gives "/a.mp4".
    const QString path = PathText::Absolute(name.startsWith('/') ? name : folder + '/' + name);
    if (PathText::IsExistingFile(path)) return path;
  }
  return {};
}

}  // namespace

namespace PlaylistEntry {

QString LocalFile(const QByteArray& entry, const QString& folder, bool mayBeLatin1) {
  if (IsFileUrl(entry)) {
    const QString path = FromFileUrl(entry);
    return PathText::IsExistingFile(path) ? path : QString();
  }
  if (IsStream(entry) || IsWindowsPath(entry)) return {};
  return FromPath(entry, folder, mayBeLatin1);
}

}  // namespace PlaylistEntry
