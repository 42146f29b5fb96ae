// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes on disk under an MP4 file's name: reading its key frames must neither crash nor hang,
// whatever sizes and counts its boxes and tables claim.
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

#include "playback/Mp4KeyFrames.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const QTemporaryDir folder;
  QFile file(folder.filePath("fuzz.mp4"));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) __builtin_trap();
  file.write(reinterpret_cast<const char*>(data), qint64(size));
  file.close();
  Mp4KeyFrames::TimesMs(file.fileName());
  return 0;
}
