// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

// Playlist files (.m3u, .m3u8, .pls) as the files they list. Only entries that name existing local
// files are taken (PlaylistEntry); a list named in a list stands for its files, each list read once
// per reading; streams and anything else are counted as skipped. An .m3u8 is UTF-8; an .m3u or a
// .pls may be Latin-1 as well.
namespace PlaylistFileReader {

// What one reading takes at most, all lists named in the first together.
struct Limits {
  qint64 bytes = 32 * 1024 * 1024;
  int files = 100000;
  int depth = 8;  // lists within lists
};

struct Entries {
  QStringList files;  // absolute, in the lists' order
  int skipped = 0;
  bool cut = false;  // a limit was reached: files are the first ones only
};

bool IsPlaylistFile(const QString& path);  // by its extension
// Whether a file's first bytes open an M3U or PLS list (after a byte-order mark and blanks).
bool StartsAsPlaylist(QByteArrayView head);
// Any file, whatever its name, whose first bytes open a list: the engine would fetch what it names.
bool IsTextPlaylist(const QString& path);
Entries Read(const QString& listPath, const Limits& limits = {});  // a list that cannot be read has none

}  // namespace PlaylistFileReader
