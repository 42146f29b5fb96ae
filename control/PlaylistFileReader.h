// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Playlist files (.m3u, .m3u8, .pls) as the files they list. Only entries that name existing local
// files are taken: paths (relative ones from the list's folder) and file:// URLs; streams and
// anything else are counted as skipped.
namespace PlaylistFileReader {

struct Entries {
  QStringList files;  // absolute, in the list's order
  int skipped = 0;
};

bool IsPlaylistFile(const QString& path);  // by its extension
Entries Read(const QString& listPath);     // a list that cannot be read has no entries
// The bytes of a list in that folder; pls tells the format, else M3U (with or without #EXTM3U).
Entries Parse(const QByteArray& bytes, bool pls, const QString& folder);

}  // namespace PlaylistFileReader
