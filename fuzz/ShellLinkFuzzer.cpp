// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes on disk under a shortcut's name: reading them must neither crash nor hang. Bytes liblnk
// refuses go through the search for a broken extra data block, and a mended copy back to liblnk.
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

#include "platform/ShellLink.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // One folder for the whole run; a relative target may point at the shortcut itself.
  static const QTemporaryDir folder;
  const QString linkPath = folder.filePath("fuzz.lnk");
  QFile link(linkPath);
  if (!link.open(QIODevice::WriteOnly | QIODevice::Truncate)) __builtin_trap();
  link.write(reinterpret_cast<const char*>(data), qint64(size));
  link.close();
  ShellLink::Resolve(linkPath);
  return 0;
}
