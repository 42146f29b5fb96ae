// SPDX-License-Identifier: GPL-3.0-or-later
#include "playback/PathText.h"

#include <sys/stat.h>

#include <QDir>
#include <filesystem>

#include "platform/NativeFileName.h"

namespace {

// The kind of file the path names (links followed); 0 when it names none. A zero byte would end
// the name early, at another file's name.
mode_t FileKind(const QString& path) {
  struct stat status {};
  if (path.isEmpty() || path.contains(QChar(0)) ||
      ::stat(NativeFileName::ToBytes(path).constData(), &status) != 0)
    return 0;
  return status.st_mode & S_IFMT;
}

}  // namespace

namespace PathText {

QString FileNamePart(const QString& path) { return path.mid(path.lastIndexOf('/') + 1); }

QString Extension(const QString& path) {
  const QString name = FileNamePart(path);
  const qsizetype dot = name.lastIndexOf('.');
  return dot < 0 ? QString() : name.mid(dot);
}

bool IsShortcut(const QString& path) { return Extension(path).toLower() == ".lnk"; }

// Only a regular file: a pipe or a device would hold the player's reading forever.
bool IsExistingFile(const QString& path) { return FileKind(path) == S_IFREG; }

bool IsFolder(const QString& path) { return FileKind(path) == S_IFDIR; }

QString Absolute(const QString& path) {
  if (path.startsWith('/')) return QDir::cleanPath(path);
  const QString folder =
      NativeFileName::FromBytes(QByteArray::fromStdString(std::filesystem::current_path()));
  return QDir::cleanPath(folder + '/' + path);
}

QString LocalPath(const QUrl& url) {
  const bool onThisMachine = url.host().isEmpty() || url.host() == "localhost";
  if (!url.isLocalFile() || !onThisMachine) return {};
  const QString path =
      NativeFileName::FromBytes(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()));
  return path.startsWith('/') && !path.contains(QChar(0)) ? path : QString();
}

QStringList LocalPaths(const QList<QUrl>& urls) {
  QStringList paths;
  for (const QUrl& url : urls) {
    const QString path = LocalPath(url);
    if (!path.isEmpty()) paths.append(path);
  }
  return paths;
}

QString FileUrl(const QString& absolutePath) {
  // RFC 3986's characters of a path segment stay as they are, as QUrl writes them too.
  return "file://" +
         QString::fromLatin1(NativeFileName::ToBytes(absolutePath).toPercentEncoding("/!$&'()*+,;=:@"));
}

}  // namespace PathText
