// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ShellLinkInfo.h"

#include <optional>

#include "platform/ShellLinkFormat.h"

namespace {

using ShellLinkFormat::ReadAt;

// The layout of the LinkInfo section.
constexpr quint32 kVolumeIdAndLocalBasePath = 0x01;
constexpr quint32 kCommonNetworkRelativeLink = 0x02;
constexpr quint32 kValidDevice = 0x01;
constexpr quint32 kShortInfoHeader = 0x1C;
constexpr quint32 kInfoHeaderWithUnicode = 0x24;
constexpr quint32 kVolumeIdHeader = 0x10;
constexpr quint32 kVolumeLabelUnicodeMarker = 0x14;
constexpr quint32 kNetworkLinkHeader = 0x14;

// One part of the file, which reads nothing outside itself. A part that does not lie inside its
// whole reads nothing at all.
class Part {
 public:
  Part(const QByteArray& bytes, qsizetype start, qsizetype size)
      : bytes_(bytes),
        start_(start),
        size_(start >= 0 && size >= 0 && start + size <= bytes.size() ? size : -1) {}

  bool Fits() const { return size_ >= 0; }
  std::optional<quint32> Word(qsizetype at) const { return Number<quint32>(at); }
  std::optional<quint16> Half(qsizetype at) const { return Number<quint16>(at); }
  Part Inner(qsizetype at, qsizetype size) const {
    return {bytes_, start_ + at, at >= 0 && at + size <= size_ ? size : -1};
  }
  // A text that a flag may leave out: liblnk still reads one wherever its offset is not 0.
  bool HoldsOptionalText(std::optional<quint32> at, qsizetype unitSize, bool required) const {
    if (!at) return false;
    return (*at == 0 && !required) || HoldsClosedText(at, unitSize);
  }
  // A text of bytes (unitSize 1) or UTF-16 (2) from `at`, closed by its zero inside the part.
  bool HoldsClosedText(std::optional<quint32> at, qsizetype unitSize) const {
    if (!at) return false;
    for (qsizetype index = *at; index + unitSize <= size_; index += unitSize) {
      const bool zero = unitSize == 1 ? bytes_[start_ + index] == '\0' : Half(index) == quint16(0);
      if (zero) return true;
    }
    return false;
  }

 private:
  template <typename Value>
  std::optional<Value> Number(qsizetype at) const {
    if (at < 0 || at + qsizetype(sizeof(Value)) > size_) return std::nullopt;
    return ReadAt<Value>(bytes_, start_ + at);
  }

  const QByteArray& bytes_;
  qsizetype start_;
  qsizetype size_;
};

bool VolumeIdIsSound(const Part& info, std::optional<quint32> offset) {
  const std::optional<quint32> size = offset ? info.Inner(*offset, 4).Word(0) : std::nullopt;
  if (!size || *size < kVolumeIdHeader) return false;
  const Part volume = info.Inner(*offset, *size);
  const std::optional<quint32> label = volume.Word(0x0C);
  if (!volume.Fits() || !label) return false;
  if (*label == kVolumeLabelUnicodeMarker) return volume.HoldsClosedText(volume.Word(0x10), 2);
  return volume.HoldsClosedText(label, 1);
}

bool NetworkLinkIsSound(const Part& info, std::optional<quint32> offset) {
  const std::optional<quint32> size = offset ? info.Inner(*offset, 4).Word(0) : std::nullopt;
  if (!size || *size < kNetworkLinkHeader) return false;
  const Part link = info.Inner(*offset, *size);
  const std::optional<quint32> flags = link.Word(4);
  const std::optional<quint32> netName = link.Word(8);
  if (!link.Fits() || !flags || !link.HoldsClosedText(netName, 1)) return false;
  const bool validDevice = *flags & kValidDevice;
  if (!link.HoldsOptionalText(link.Word(12), 1, validDevice)) return false;
  if (*netName <= kNetworkLinkHeader) return true;
  return link.HoldsClosedText(link.Word(0x14), 2) && link.HoldsOptionalText(link.Word(0x18), 2, validDevice);
}

bool InfoIsSound(const Part& info) {
  const std::optional<quint32> headerSize = info.Word(4);
  const std::optional<quint32> flags = info.Word(8);
  if (!info.Fits() || !headerSize || !flags || *headerSize < kShortInfoHeader || !info.Word(*headerSize - 4))
    return false;
  // Each part that its flag names, and each that an offset other than 0 names all the same.
  const bool local = *flags & kVolumeIdAndLocalBasePath;
  if ((local || info.Word(0x0C) != 0u) && !VolumeIdIsSound(info, info.Word(0x0C))) return false;
  if (!info.HoldsOptionalText(info.Word(0x10), 1, local)) return false;
  const bool network = *flags & kCommonNetworkRelativeLink;
  if ((network || info.Word(0x14) != 0u) && !NetworkLinkIsSound(info, info.Word(0x14))) return false;
  if (!info.HoldsClosedText(info.Word(0x18), 1)) return false;
  if (*headerSize < kInfoHeaderWithUnicode) return true;
  return info.HoldsOptionalText(info.Word(0x1C), 2, local) && info.HoldsClosedText(info.Word(0x20), 2);
}

}  // namespace

namespace ShellLinkInfo {

bool IsSound(const QByteArray& bytes) {
  const std::optional<quint32> flags = ShellLinkFormat::Flags(bytes);
  // Nothing of LinkInfo to read; liblnk judges the rest.
  if (!flags || !(*flags & ShellLinkFormat::kHasLinkInfo)) return true;
  const std::optional<qsizetype> start = ShellLinkFormat::AfterTargetIdList(bytes, *flags);
  if (!start) return false;
  const std::optional<quint32> infoSize = ReadAt<quint32>(bytes, *start);
  return infoSize && InfoIsSound(Part(bytes, *start, *infoSize));
}

}  // namespace ShellLinkInfo
