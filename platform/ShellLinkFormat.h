// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QtEndian>
#include <optional>

// The layout of a Windows shortcut (.lnk) file as MS-SHLLINK sets it out (sections 2.1 to 2.3), and
// the reading of its little-endian numbers from the file's raw bytes.
namespace ShellLinkFormat {

constexpr qsizetype kHeaderSize = 0x4C;
constexpr qsizetype kFlagsOffset = 0x14;
constexpr quint32 kHasTargetIdList = 0x01;
constexpr quint32 kHasLinkInfo = 0x02;
constexpr quint32 kIsUnicode = 0x80;

// The number at `offset`; nothing when it does not lie wholly inside the bytes.
template <typename Number>
std::optional<Number> ReadAt(const QByteArray& bytes, qsizetype offset) {
  if (offset < 0 || offset > bytes.size() - qsizetype(sizeof(Number))) return std::nullopt;
  return qFromLittleEndian<Number>(bytes.constData() + offset);
}

inline std::optional<quint32> Flags(const QByteArray& bytes) { return ReadAt<quint32>(bytes, kFlagsOffset); }

// Where the section after the header and the item list starts (LinkInfo, if the flags name one);
// nothing when the item list's size cannot be read.
inline std::optional<qsizetype> AfterTargetIdList(const QByteArray& bytes, quint32 flags) {
  if (!(flags & kHasTargetIdList)) return kHeaderSize;
  const std::optional<quint16> listSize = ReadAt<quint16>(bytes, kHeaderSize);
  if (!listSize) return std::nullopt;
  return kHeaderSize + qsizetype(sizeof(quint16)) + *listSize;
}

}  // namespace ShellLinkFormat
