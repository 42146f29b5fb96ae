// SPDX-License-Identifier: GPL-3.0-or-later
// An identify listing from a tool we do not control, for a video whose name we do not choose:
// every subtitle file it leads to must land directly inside the output folder.
#include <QDir>
#include <QFileInfo>
#include <cstddef>
#include <cstdint>

#include "menu/SubtitleTrackLine.h"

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
  Require(track.suffix == ".srt" || track.suffix == ".sup");
  const QString fileName = SubtitleTrackLine::OutputFileName(videoPath, track);
  Require(!fileName.isEmpty() && !fileName.contains(u'/') && fileName != "." && fileName != "..");
  const QString outputPath = QDir::cleanPath(SubtitleTrackLine::OutputPath(outputFolder, videoPath, track));
  Require(QFileInfo(outputPath).absolutePath() == QDir::cleanPath(outputFolder));
}

}  // namespace

// First line: the video's path below a fixed folder; every further line: one listing line.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QStringList lines =
      QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)).split(u'\n');
  const QString videoPath = "/films/" + lines.first();
  const QString outputFolder = QFileInfo(videoPath).absoluteDir().filePath("0 - Untertitel - 0");
  for (qsizetype i = 1; i < lines.size(); ++i)
    if (const auto track = SubtitleTrackLine::Parse(lines[i])) CheckTrack(videoPath, outputFolder, *track);
  return 0;
}
