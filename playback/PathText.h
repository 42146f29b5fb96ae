// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

// Paths are plain text here: they reach the engine and the playlist exactly as given.
namespace PathText {

// Everything after the last "\", "/" or ":".
QString FileNamePart(const QString& path);
// From the last "." of the file-name part, the dot included; empty without one.
QString Extension(const QString& path);
bool IsShortcut(const QString& path);
// A file, or a symbolic link to one; folders do not count.
bool IsExistingFile(const QString& path);
QStringList LocalPaths(const QList<QUrl>& urls);

}  // namespace PathText
