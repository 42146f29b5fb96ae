// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

class QFile;

// Whole small files read and written by their names' bytes (NativeFileName), so that any name a
// disk holds works.
namespace FileBytes {

// Opens a regular file (a link to one followed) for reading into `file`, which then owns it; false
// for anything else or a file that cannot be opened.
bool OpenRegular(QFile& file, const QString& path);
// The bytes of a regular file (a link to one followed) of at most maxBytes; nothing otherwise.
std::optional<QByteArray> Read(const QString& path, qint64 maxBytes);
// As Read, but only a file that is no link and belongs to the user: what the program keeps for
// itself is never taken from a file someone else could have written.
std::optional<QByteArray> ReadOwn(const QString& path, qint64 maxBytes);
// Written to a new file beside it and renamed into place, so that a reader sees the old bytes or
// the new ones, never half; a link or someone else's file in its place is replaced, not written
// through. Missing folders are created, the last one private.
bool WriteAtomically(const QString& path, const QByteArray& bytes);

}  // namespace FileBytes
