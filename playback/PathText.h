// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

// Paths are plain text here: they reach the engine and the playlist exactly as given.
namespace PathText {

// Everything after the last "/": a name may hold ":" and "\" as any other character.
QString FileNamePart(const QString& path);
// From the last "." of the file-name part, the dot included; empty without one.
QString Extension(const QString& path);
bool IsShortcut(const QString& path);
// A regular file, or a symbolic link to one: not a folder, a pipe or a device.
bool IsExistingFile(const QString& path);
bool IsFolder(const QString& path);
// The path from the root, "." and ".." taken out as QFileInfo does, every byte of the name kept
// (which QFileInfo does not).
QString Absolute(const QString& path);
// The local file a URL names, its percent-encoded bytes kept as NativeFileName keeps them; empty
// for any other URL, a file on another machine, a relative name or a name holding a zero byte.
QString LocalPath(const QUrl& url);
QStringList LocalPaths(const QList<QUrl>& urls);
// The file:// URL of an absolute path, every byte of the name percent-encoded as it is.
QString FileUrl(const QString& absolutePath);

}  // namespace PathText
