// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/NativeFileName.h"

#include <QUtf8StringView>
#include <array>

namespace {

// Bytes 0x80 to 0xFF map one to one onto these 128 units, 0x80 to U+DC80 and 0xFF to U+DCFF. Lower
// bytes need no place here, as each is a valid sequence by itself.
constexpr char16_t kFirstKeptByte = 0xDC80;
constexpr char16_t kLastKeptByte = 0xDCFF;

// The well-formed UTF-8 sequences (Unicode's table 3-7): the lead bytes, the range of the byte
// after the lead, and the sequence's length; further bytes are all 0x80..0xBF.
struct SequenceForm {
  uchar firstLead, lastLead, firstSecond, lastSecond;
  int length;
};
constexpr std::array<SequenceForm, 8> kSequenceForms = {{
    {0xC2, 0xDF, 0x80, 0xBF, 2},
    {0xE0, 0xE0, 0xA0, 0xBF, 3},
    {0xE1, 0xEC, 0x80, 0xBF, 3},
    {0xED, 0xED, 0x80, 0x9F, 3},  // not the surrogates
    {0xEE, 0xEF, 0x80, 0xBF, 3},
    {0xF0, 0xF0, 0x90, 0xBF, 4},
    {0xF1, 0xF3, 0x80, 0xBF, 4},
    {0xF4, 0xF4, 0x80, 0x8F, 4},  // not past U+10FFFF
}};

bool IsContinuation(uchar byte) { return byte >= 0x80 && byte <= 0xBF; }

// The length of the well-formed sequence at start, or 0 when the byte there begins none.
int SequenceLength(const QByteArray& bytes, qsizetype start) {
  // Past the end this gives 0, which is no continuation byte, so a sequence cut off by the end of
  // the name is refused.
  const auto byteAt = [&bytes](qsizetype index) {
    return index < bytes.size() ? uchar(bytes[index]) : uchar(0);
  };
  const uchar lead = byteAt(start);
  if (lead < 0x80) return 1;
  for (const SequenceForm& form : kSequenceForms) {
    if (lead < form.firstLead || lead > form.lastLead) continue;
    const uchar second = byteAt(start + 1);
    if (second < form.firstSecond || second > form.lastSecond) return 0;
    for (int index = 2; index < form.length; ++index)
      if (!IsContinuation(byteAt(start + index))) return 0;
    return form.length;
  }
  return 0;
}

bool IsKeptByte(const QString& name, qsizetype index) {
  const char16_t unit = name[index].unicode();
  // After a high surrogate the unit is half of an ordinary character: U+1F480 is D83D DC80, and
  // its DC80 must not turn into the byte 0x80.
  const bool pairedWithHigh = index > 0 && name[index - 1].isHighSurrogate();
  return unit >= kFirstKeptByte && unit <= kLastKeptByte && !pairedWithHigh;
}

}  // namespace

namespace NativeFileName {

QString FromBytes(const QByteArray& bytes) {
  if (QUtf8StringView(bytes).isValidUtf8()) return QString::fromUtf8(bytes);
  QString name;
  for (qsizetype index = 0; index < bytes.size();) {
    const int length = SequenceLength(bytes, index);
    // Only the one byte is kept, and the next is examined afresh. In the bytes 63 61 66 E9, the E9
    // lacks its continuation bytes and becomes U+DCE9 after "caf".
    if (length == 0) {
      name += QChar(char16_t(kFirstKeptByte - 0x80 + uchar(bytes[index])));
      ++index;
      continue;
    }
    name += QString::fromUtf8(bytes.constData() + index, length);
    index += length;
  }
  return name;
}

QByteArray ToBytes(const QString& name) {
  QByteArray bytes;
  qsizetype textStart = 0;
  for (qsizetype index = 0; index < name.size(); ++index) {
    if (!IsKeptByte(name, index)) continue;
    // The text since the last kept byte is encoded as one run, which keeps surrogate pairs whole.
    // "caf" with U+DCE9 gives 63 61 66, then E9; the return adds the run after the last kept byte.
    bytes += QStringView(name).mid(textStart, index - textStart).toUtf8();
    bytes += char(name[index].unicode() - kFirstKeptByte + 0x80);
    textStart = index + 1;
  }
  return bytes + QStringView(name).mid(textStart).toUtf8();
}

// The result is for display only: once a byte has become U+FFFD, ToBytes can't restore it.
QString Shown(const QString& name) { return QString::fromUtf8(ToBytes(name)); }

}  // namespace NativeFileName
