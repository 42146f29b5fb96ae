// SPDX-License-Identifier: GPL-3.0-or-later
// An identify listing from a tool we do not control, for a video whose name we do not choose:
// every subtitle file it leads to must land directly inside the output folder.
#include <QDir>
#include <QFileInfo>
#include <cstddef>
#include <cstdint>

#include "playback/SubtitleTrackListing.h"

namespace {

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

bool IsPlainDecimal(const QString& text) {
  if (text.isEmpty()) return false;
  for (const QChar c : text)
    if (c < u'0' || c > u'9') return false;
  return true;
}

void CheckTrack(const QString& videoPath, const QString& outputFolder, const SubtitleTrack& track) {
  Require(IsPlainDecimal(track.id));
  for (const QString& fileName : SubtitleFileNames(videoPath, track)) {
    Require(!fileName.isEmpty() && !fileName.contains(u'/') && fileName != "." && fileName != "..");
    const QString outputPath = QDir::cleanPath(outputFolder + "/" + fileName);
    Require(QFileInfo(outputPath).absolutePath() == QDir::cleanPath(outputFolder));
  }
}

}  // namespace

// First line: the video's path below a fixed folder; the rest: the listing.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
  const qsizetype firstLineEnd = input.indexOf('\n');
  if (firstLineEnd < 0) return 0;
  const QString videoPath = "/films/" + QString::fromUtf8(input.left(firstLineEnd));
  const QString outputFolder = QFileInfo(videoPath).absoluteDir().filePath("0 - Untertitel - 0");
  for (const SubtitleTrack& track : SubtitleTrackListing::Parse(input.mid(firstLineEnd + 1)).tracks)
    CheckTrack(videoPath, outputFolder, track);
  return 0;
}
