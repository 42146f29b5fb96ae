// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/ShellLinkWriter.h"

#include <QByteArray>
#include <QDataStream>
#include <QFile>
#include <QIODevice>
#include <functional>

namespace {

// Builds a Windows shortcut in memory and writes it to a file. Bytes() first derives the header's
// flags from the paths that are set, then appends the matching sections in fixed order: link info,
// relative path, tracker block, terminal block. A reader learns from the flags which sections to
// expect, so flags and sections must change together. The sections carry their own sizes and
// offsets, worked out here from the lengths of their parts.
constexpr quint32 HasLinkInfo = 0x02;
constexpr quint32 HasRelativePath = 0x08;
constexpr quint32 IsUnicode = 0x80;
constexpr quint32 HeaderSize = 0x4C;
constexpr quint32 LinkInfoHeaderSize = 0x1C;
constexpr quint32 VolumeIdHeaderSize = 0x10;
constexpr quint32 DriveFixed = 3;
constexpr quint32 VolumeIdAndLocalBasePath = 0x01;
constexpr quint32 CommonNetworkRelativeLinkAndPathSuffix = 0x02;
constexpr quint32 NetworkLinkHeaderSize = 0x14;
constexpr quint32 ValidNetType = 0x02;
constexpr quint32 NetworkProviderLanman = 0x00020000;
constexpr quint32 TrackerBlockSize = 0x60;
constexpr quint32 TrackerBlockSignature = 0xA0000003;
constexpr quint32 TrackerDataSize = 0x58;
constexpr quint32 FileAttributeNormal = 0x80;
constexpr quint32 ShowNormal = 1;
// {00021401-0000-0000-C000-000000000046} as stored on disk.
constexpr char LinkClsid[] = "\x01\x14\x02\x00\x00\x00\x00\x00\xC0\x00\x00\x00\x00\x00\x00\x46";

// Runs the given writer on a stream over a fresh array. QDataStream is big-endian by default, so
// the byte order is set before anything is written. Text goes in through writeRawData, since << on
// a QByteArray would put a length in front.
QByteArray LittleEndian(const std::function<void(QDataStream&)>& write) {
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  out.setByteOrder(QDataStream::LittleEndian);
  write(out);
  return bytes;
}

// The fields must add up to HeaderSize: 4 + 16 + 8 + 24 + 12 + 12 = 76 bytes, or 0x4C.
QByteArray Header(quint32 linkFlags) {
  return LittleEndian([&](QDataStream& out) {
    out << HeaderSize;
    // 16 leaves out the terminating zero that the literal adds to the array.
    out.writeRawData(LinkClsid, 16);
    out << linkFlags << FileAttributeNormal;
    for (int time = 0; time < 3; ++time) out << quint64(0);
    out << quint32(0) << qint32(0) << ShowNormal;                 // file size, icon index, show command
    out << quint16(0) << quint16(0) << quint32(0) << quint32(0);  // hot key, reserved
  });
}

QByteArray VolumeId() {
  return LittleEndian([](QDataStream& out) {
    // Four fields of 4 bytes make the 16-byte header, and the label's single zero byte brings the
    // size to 17. The last field is the label's offset, which points at that byte.
    out << quint32(VolumeIdHeaderSize + 1) << DriveFixed << quint32(0x12345678) << VolumeIdHeaderSize;
    out << quint8(0);  // empty volume label
  });
}

QByteArray CommonNetworkRelativeLink(const QString& networkShare) {
  // Latin-1 gives one byte per character, and the zero ends the name. A share of 10 characters
  // takes 11 bytes, so the size field holds 20 + 11 = 31.
  const QByteArray netName = networkShare.toLatin1().append('\0');
  return LittleEndian([&](QDataStream& out) {
    out << quint32(NetworkLinkHeaderSize + netName.size()) << ValidNetType << NetworkLinkHeaderSize;
    out << quint32(0) << NetworkProviderLanman;  // no device name
    out.writeRawData(netName.constData(), int(netName.size()));
  });
}

// Sections follow the header in the order of their offset fields; an absent one has offset 0.
QByteArray LinkInfo(const ShellLinkWriter::Shortcut& shortcut) {
  QByteArray volumeId, basePath, networkLink;
  quint32 flags = 0;
  if (!shortcut.localBasePath.isEmpty()) {
    flags |= VolumeIdAndLocalBasePath;
    volumeId = VolumeId();
    basePath = shortcut.localBasePath.toLatin1().append('\0');
  }
  if (!shortcut.networkShare.isEmpty()) {
    flags |= CommonNetworkRelativeLinkAndPathSuffix;
    networkLink = CommonNetworkRelativeLink(shortcut.networkShare);
  }
  const auto offsetOf = [](const QByteArray& section, quint32 offset) {
    return section.isEmpty() ? 0 : offset;
  };
  // The offsets count from the start of the link info, and an empty section moves the next one by
  // nothing. For the local path "C:\a.mp4" alone, the volume id lies at 28, the path at 28 + 17 =
  // 45 and the suffix at 45 + 9 = 54, which makes the size 55. The network link would also come to
  // 54, but is written as 0 because it is empty.
  const quint32 volumeIdOffset = LinkInfoHeaderSize;
  const quint32 basePathOffset = volumeIdOffset + quint32(volumeId.size());
  const quint32 networkLinkOffset = basePathOffset + quint32(basePath.size());
  const quint32 suffixOffset = networkLinkOffset + quint32(networkLink.size());
  const quint32 size = suffixOffset + 1;
  return LittleEndian([&](QDataStream& out) {
    out << size << LinkInfoHeaderSize << flags;
    out << offsetOf(volumeId, volumeIdOffset) << offsetOf(basePath, basePathOffset)
        << offsetOf(networkLink, networkLinkOffset) << suffixOffset;
    for (const QByteArray& section : {volumeId, basePath, networkLink})
      out.writeRawData(section.constData(), int(section.size()));
    out << quint8(0);  // empty common path suffix
  });
}

QByteArray UnicodeStringData(const QString& text) {
  return LittleEndian([&](QDataStream& out) {
    // Counts UTF-16 units, not bytes, and no terminator follows: "a.mp4" is written as 5 and then
    // 10 bytes. The 16-bit count limits the text to 65535 units.
    out << quint16(text.size());
    for (const QChar c : text) out << c.unicode();
  });
}

// Size, signature, then the machine name and four object identifiers Windows uses to find a moved target.
QByteArray TrackerBlock(bool claimsMoreThanTheFile) {
  // The block written is 96 bytes long either way. When damaged, its size field says 0x1060, or
  // 4192, so a reader that trusts it would run past the end of the file.
  const quint32 sizeField = claimsMoreThanTheFile ? TrackerBlockSize + 0x1000 : TrackerBlockSize;
  return LittleEndian([&](QDataStream& out) {
    out << sizeField << TrackerBlockSignature << TrackerDataSize << quint32(0);  // version
    // Eleven letters, four written zeros and the literal's own terminator make up the 16 bytes.
    out.writeRawData("kinorama-pc\0\0\0\0", 16);
    for (int identifier = 0; identifier < 4; ++identifier)
      out << quint64(0x1122334455667788) << quint64(identifier);
  });
}

}  // namespace

QByteArray ShellLinkWriter::Bytes(const Shortcut& shortcut) {
  // Either kind of path calls for the link info. With neither, both the section and its flag are
  // left out.
  const bool hasLinkInfo = !shortcut.localBasePath.isEmpty() || !shortcut.networkShare.isEmpty();
  quint32 flags = IsUnicode;
  if (hasLinkInfo) flags |= HasLinkInfo;
  if (!shortcut.relativePath.isEmpty()) flags |= HasRelativePath;

  QByteArray bytes = Header(flags);
  if (hasLinkInfo) bytes += LinkInfo(shortcut);
  if (!shortcut.relativePath.isEmpty()) bytes += UnicodeStringData(shortcut.relativePath);
  bytes += TrackerBlock(shortcut.damagedTail);
  bytes += QByteArray(4, '\0');  // terminal block of the extra data
  return bytes;
}

void ShellLinkWriter::Write(const QString& file, const Shortcut& shortcut) {
  QFile out(file);
  // A file that cannot be opened is skipped without a word to the caller; an existing one is
  // overwritten.
  if (out.open(QIODevice::WriteOnly)) out.write(Bytes(shortcut));
}

void ShellLinkWriter::Write(const QString& file, const QString& localBasePath, const QString& relativePath) {
  Write(file, {.localBasePath = localBasePath, .relativePath = relativePath});
}
