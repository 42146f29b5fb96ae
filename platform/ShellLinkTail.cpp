// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ShellLinkTail.h"

#include "platform/ShellLinkFormat.h"

namespace {

using ShellLinkFormat::ReadAt;

// Name, relative path, working folder, arguments, icon location: counted strings in this order.
constexpr quint32 StringDataFlags[] = {0x04, 0x08, 0x10, 0x20, 0x40};
// Below 4 the size marks the terminal block for Windows; liblnk takes only 0. Size and signature
// make 8 the least a real block has.
constexpr quint32 SmallestBlockSize = 8;
constexpr char TerminalBlock[4] = {};

// Where the extra data starts: after the header, the item list, the LinkInfo and the strings.
std::optional<qint64> ExtraDataOffset(const QByteArray& bytes) {
  const std::optional<quint32> flags = ShellLinkFormat::Flags(bytes);
  if (!flags) return {};
  const std::optional<qsizetype> afterList = ShellLinkFormat::AfterTargetIdList(bytes, *flags);
  if (!afterList) return {};
  qint64 offset = *afterList;
  if (*flags & ShellLinkFormat::kHasLinkInfo) {
    const std::optional<quint32> linkInfoSize = ReadAt<quint32>(bytes, offset);  // counts itself
    if (!linkInfoSize) return {};
    offset += *linkInfoSize;
  }
  const qint64 charSize = (*flags & ShellLinkFormat::kIsUnicode) ? 2 : 1;
  for (const quint32 stringFlag : StringDataFlags) {
    if (!(*flags & stringFlag)) continue;
    const std::optional<quint16> charCount = ReadAt<quint16>(bytes, offset);
    if (!charCount) return {};
    offset += sizeof(quint16) + *charCount * charSize;
  }
  if (offset > bytes.size()) return {};
  return offset;
}

}  // namespace

std::optional<QByteArray> ShellLinkTail::CutBeforeBrokenBlock(const QByteArray& bytes) {
  std::optional<qint64> blockOffset = ExtraDataOffset(bytes);
  if (!blockOffset) return {};
  // A file that ends without a terminal block is cut there too.
  while (const std::optional<quint32> blockSize = ReadAt<quint32>(bytes, *blockOffset)) {
    if (*blockSize == 0) return {};
    if (*blockSize < SmallestBlockSize || *blockSize > bytes.size() - *blockOffset) break;
    *blockOffset += *blockSize;
  }
  return bytes.left(*blockOffset) + QByteArray(TerminalBlock, sizeof(TerminalBlock));
}
