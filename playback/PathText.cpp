// SPDX-License-Identifier: GPL-3.0-or-later
#include "playback/PathText.h"

#include <QFileInfo>

namespace PathText {

QString FileNamePart(const QString& path) {
  const qsizetype separator =
      std::max({path.lastIndexOf('\\'), path.lastIndexOf('/'), path.lastIndexOf(':')});
  return path.mid(separator + 1);
}

QString Extension(const QString& path) {
  const QString name = FileNamePart(path);
  const qsizetype dot = name.lastIndexOf('.');
  return dot < 0 ? QString() : name.mid(dot);
}

bool IsShortcut(const QString& path) { return Extension(path).toLower() == ".lnk"; }

bool IsExistingFile(const QString& path) {
  const QFileInfo info(path);
  return info.exists() && !info.isDir();
}

QStringList LocalPaths(const QList<QUrl>& urls) {
  QStringList paths;
  for (const QUrl& url : urls) {
    if (url.isLocalFile()) paths.append(url.toLocalFile());
  }
  return paths;
}

}  // namespace PathText
