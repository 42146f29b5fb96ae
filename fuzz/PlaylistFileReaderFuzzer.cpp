// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a playlist file, read as M3U, M3U8 and PLS: neither a crash nor a hang, and never
// more files than the limit. Entries may name the list itself, and the files beside it.
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

#include "control/PlaylistFileReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const QTemporaryDir folder;
  static const bool filesBeside = [] {
    for (const char* name : {"a.mp4", "b.mkv"}) QFile(folder.filePath(name)).open(QIODevice::WriteOnly);
    return true;
  }();
  (void)filesBeside;
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  PlaylistFileReader::StartsAsPlaylist(bytes);
  const PlaylistFileReader::Limits limits{.bytes = 64 * 1024, .files = 50, .depth = 3};
  for (const char* name : {"list.m3u", "list.m3u8", "list.pls"}) {
    const QString path = folder.filePath(name);
    QFile list(path);
    if (!list.open(QIODevice::WriteOnly | QIODevice::Truncate)) __builtin_trap();
    list.write(bytes);
    list.close();
    if (PlaylistFileReader::Read(path, limits).files.size() > limits.files) __builtin_trap();
  }
  return 0;
}
