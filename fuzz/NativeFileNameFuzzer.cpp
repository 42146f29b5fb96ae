// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes a file name may hold come back unchanged from the program's text.
#include <cstddef>
#include <cstdint>

#include "platform/NativeFileName.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  if (NativeFileName::ToBytes(NativeFileName::FromBytes(bytes)) != bytes) __builtin_trap();
  NativeFileName::Shown(NativeFileName::FromBytes(bytes));
  return 0;
}
