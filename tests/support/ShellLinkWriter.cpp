#include "tests/support/ShellLinkWriter.h"

#include <QByteArray>
#include <QDataStream>
#include <QFile>
#include <QIODevice>
#include <functional>

namespace {

constexpr quint32 HasLinkInfo = 0x02;
constexpr quint32 HasRelativePath = 0x08;
constexpr quint32 IsUnicode = 0x80;
constexpr quint32 HeaderSize = 0x4C;
constexpr quint32 LinkInfoHeaderSize = 0x1C;
constexpr quint32 VolumeIdHeaderSize = 0x10;
constexpr quint32 DriveFixed = 3;
constexpr quint32 FileAttributeNormal = 0x80;
constexpr quint32 ShowNormal = 1;
// {00021401-0000-0000-C000-000000000046} as stored on disk.
constexpr char LinkClsid[] = "\x01\x14\x02\x00\x00\x00\x00\x00\xC0\x00\x00\x00\x00\x00\x00\x46";

QByteArray LittleEndian(const std::function<void(QDataStream&)>& write) {
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  out.setByteOrder(QDataStream::LittleEndian);
  write(out);
  return bytes;
}

QByteArray Header(quint32 linkFlags) {
  return LittleEndian([&](QDataStream& out) {
    out << HeaderSize;
    out.writeRawData(LinkClsid, 16);
    out << linkFlags << FileAttributeNormal;
    for (int time = 0; time < 3; ++time) out << quint64(0);
    out << quint32(0) << qint32(0) << ShowNormal;  // file size, icon index, show command
    out << quint16(0) << quint16(0) << quint32(0) << quint32(0);  // hot key, reserved
  });
}

QByteArray VolumeId() {
  return LittleEndian([](QDataStream& out) {
    out << quint32(VolumeIdHeaderSize + 1) << DriveFixed << quint32(0x12345678)
        << VolumeIdHeaderSize;
    out << quint8(0);  // empty volume label
  });
}

QByteArray LinkInfo(const QString& localBasePath) {
  const QByteArray volumeId = VolumeId();
  const QByteArray basePath = localBasePath.toLatin1().append('\0');
  const quint32 volumeIdOffset = LinkInfoHeaderSize;
  const quint32 basePathOffset = volumeIdOffset + quint32(volumeId.size());
  const quint32 suffixOffset = basePathOffset + quint32(basePath.size());
  const quint32 size = suffixOffset + 1;
  return LittleEndian([&](QDataStream& out) {
    out << size << LinkInfoHeaderSize << quint32(1);  // VolumeIDAndLocalBasePath
    out << volumeIdOffset << basePathOffset << quint32(0) << suffixOffset;
    out.writeRawData(volumeId.constData(), int(volumeId.size()));
    out.writeRawData(basePath.constData(), int(basePath.size()));
    out << quint8(0);  // empty common path suffix
  });
}

QByteArray UnicodeStringData(const QString& text) {
  return LittleEndian([&](QDataStream& out) {
    out << quint16(text.size());
    for (const QChar c : text) out << c.unicode();
  });
}

}  // namespace

void ShellLinkWriter::Write(const QString& file, const QString& localBasePath,
                            const QString& relativePath) {
  quint32 flags = IsUnicode;
  if (!localBasePath.isEmpty()) flags |= HasLinkInfo;
  if (!relativePath.isEmpty()) flags |= HasRelativePath;

  QByteArray bytes = Header(flags);
  if (!localBasePath.isEmpty()) bytes += LinkInfo(localBasePath);
  if (!relativePath.isEmpty()) bytes += UnicodeStringData(relativePath);
  bytes += QByteArray(4, '\0');  // terminal block of the (empty) extra data

  QFile out(file);
  if (out.open(QIODevice::WriteOnly)) out.write(bytes);
}
