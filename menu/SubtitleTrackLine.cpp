// SPDX-License-Identifier: GPL-3.0-or-later
#include "menu/SubtitleTrackLine.h"

#include <algorithm>

namespace SubtitleTrackLine {

namespace {

// Turns one line of the identify listing into a track id and a file suffix, and such a track into
// the name of its output file. Parse cuts the id out and checks it before a track exists; the
// naming functions then only join text and never look at the disk.
const QString kTrackMarker = "Track ID ";

bool IsPlainDecimal(const QString& text) {
  return !text.isEmpty() &&
         std::all_of(text.begin(), text.end(), [](QChar c) { return c >= '0' && c <= '9'; });
}

QString TrackId(const QString& line, qsizetype marker) {
  const qsizetype idStart = marker + kTrackMarker.size();
  // The first colon of the whole line ends the id, so one standing before the marker yields an
  // empty id, which Parse rejects.
  const qsizetype colon = line.indexOf(':');
  return colon < idStart ? QString() : line.mid(idStart, colon - idStart);
}

QString SuffixFor(const QString& line) {
  return line.contains("PGS") || line.contains("VobSub") ? ".sup" : ".srt";
}

}  // namespace

std::optional<SubtitleTrack> Parse(const QString& line) {
  if (!line.contains("subtitles")) return std::nullopt;
  const qsizetype marker = line.indexOf(kTrackMarker);
  if (marker < 0) return std::nullopt;
  const QString id = TrackId(line, marker);
  if (!IsPlainDecimal(id)) return std::nullopt;
  return SubtitleTrack{id, SuffixFor(line)};
}

QString ReplaceExtension(const QString& fileName, const QString& suffix) {
  // "Film.mkv" with ".track2.srt" becomes "Film.track2.srt", while ".mkv", its only dot at 0,
  // becomes ".mkv.track2.srt".
  const qsizetype dot = fileName.lastIndexOf('.');
  return (dot > 0 ? fileName.left(dot) : fileName) + suffix;
}

QString OutputFileName(const QString& videoPath, const SubtitleTrack& track) {
  const QString videoName = videoPath.mid(videoPath.lastIndexOf('/') + 1);
  return ReplaceExtension(videoName, ".track" + track.id + track.suffix);
}

QString OutputPath(const QString& outputFolder, const QString& videoPath, const SubtitleTrack& track) {
  return outputFolder + "/" + OutputFileName(videoPath, track);
}

}  // namespace SubtitleTrackLine
