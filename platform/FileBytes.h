// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <functional>
#include <optional>

#include "platform/WriteResult.h"

class QFile;

// Whole small files read and written by their names' bytes (NativeFileName), so that any name a
// disk holds works.
namespace FileBytes {

// Opens a regular file (a link to one followed) for reading into `file`, which then owns it; false
// for anything else or a file that cannot be opened.
bool OpenRegular(QFile& file, const QString& path);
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
// through. Missing folders are created, the last one private. What stands in the way otherwise (a
// folder, say) is left alone and the write fails. New files left beside it by a write that never
// finished (the program killed on its way) are removed once they are a while old.
WriteResult WriteAtomically(const QString& path, const QByteArray& bytes);

// Its bytes as ReadOwn reads them (nothing for a file missing, too big or not the user's own), given
// to change, which returns the bytes to write, or nothing to leave the file as it is. Everything
// happens under a lock that every Update of the file takes (a file beside it, path + ".lock"), so
// that what another process changed meanwhile is read first and kept.
using Change = std::function<std::optional<QByteArray>(const std::optional<QByteArray>& current)>;
WriteResult Update(const QString& path, qint64 maxBytes, const Change& change);

// How long a new file beside the target may stand before it counts as left behind.
constexpr int kLeftBehindAfterSeconds = 60;

}  // namespace FileBytes
