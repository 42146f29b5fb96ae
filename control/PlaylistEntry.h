// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// The file one line of a playlist file names on this machine.
namespace PlaylistEntry {

// The existing regular file the entry names, or empty. A path, relative ones from the list's folder,
// with "\" read as "/" where the name as written names nothing; a file: URL of this machine, its
// bytes percent-encoded. Never a stream, a path with a drive letter, a device or a pipe.
// mayBeLatin1: an entry that is no UTF-8 is first read as Latin-1 text, then as the name's bytes.
QString LocalFile(const QByteArray& entry, const QString& folder, bool mayBeLatin1);

}  // namespace PlaylistEntry
