// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <functional>
#include <optional>

// Whole small files read and written by their names' bytes (NativeFileName), so that any name a
// disk holds works.
namespace FileBytes {

// The bytes of a regular file (a link to one followed) of at most maxBytes; nothing otherwise.
std::optional<QByteArray> Read(const QString& path, qint64 maxBytes);
// The first bytes of a regular file (a link to one followed), at most count; nothing otherwise.
std::optional<QByteArray> Head(const QString& path, qint64 count);
// A regular file of any size in pieces, in order, until it ends, maxBytes have passed or piece
// returns false: what is kept of it is the caller's to bound. False when it is no readable file.
bool ReadInPieces(const QString& path, qint64 maxBytes, const std::function<bool(QByteArrayView)>& piece);
// As Read, but only a file that is no link and belongs to the user: what the program keeps for
// itself is never taken from a file someone else could have written.
std::optional<QByteArray> ReadOwn(const QString& path, qint64 maxBytes);
// Written to a new file beside it and renamed into place, so that a reader sees the old bytes or
// the new ones, never half; a link or someone else's file in its place is replaced, not written
// through. Missing folders are created, the last one private.
bool WriteAtomically(const QString& path, const QByteArray& bytes);

}  // namespace FileBytes
