// SPDX-License-Identifier: GPL-3.0-or-later
#include "playback/SubtitleTrackListing.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <optional>

namespace {

// The subtitle codecs mkvextract writes out, by the endings of the files it makes.
const QHash<QString, QStringList>& SuffixesByCodec() {
  static const QHash<QString, QStringList> suffixes = {
      {"S_TEXT/UTF8", {".srt"}},   {"S_TEXT/ASCII", {".srt"}},
      {"S_TEXT/SSA", {".ssa"}},    {"S_SSA", {".ssa"}},
      {"S_TEXT/ASS", {".ass"}},    {"S_ASS", {".ass"}},
      {"S_TEXT/WEBVTT", {".vtt"}}, {"S_TEXT/USF", {".usf"}},
      {"S_HDMV/PGS", {".sup"}},    {"S_HDMV/TEXTST", {".textst"}},
      {"S_KATE", {".ogg"}},        {"S_VOBSUB", {".idx", ".sub"}},
  };
  return suffixes;
}

std::optional<SubtitleTrack> TrackOf(const QJsonObject& entry) {
  // A missing or non-numeric id becomes -1 and the entry is dropped; 0 is a valid id.
  const qint64 id = entry["id"].toInteger(-1);
  if (entry["type"].toString() != "subtitles" || id < 0) return std::nullopt;
  // The id is written back from the parsed integer, which keeps it to digits and so harmless
  // inside a file name.
  return SubtitleTrack{QString::number(id), entry["properties"].toObject()["codec_id"].toString(),
                       entry["codec"].toString()};
}

}  // namespace

SubtitleTrackListing SubtitleTrackListing::Parse(const QByteArray& json) {
  // Unreadable JSON gives an empty object, and lookups in it give defaults: not Matroska, no
  // tracks.
  const QJsonObject listing = QJsonDocument::fromJson(json).object();
  SubtitleTrackListing parsed;
  parsed.matroska = listing["container"].toObject()["type"].toString() == "Matroska";
  for (const QJsonValue& entry : listing["tracks"].toArray())
    if (const std::optional<SubtitleTrack> track = TrackOf(entry.toObject())) parsed.tracks << *track;
  return parsed;
}

// The codec id must match exactly, case included; an unknown one gives an empty list.
QStringList SubtitleFileSuffixes(const QString& codecId) { return SuffixesByCodec().value(codecId); }

QStringList SubtitleFileNames(const QString& videoPath, const SubtitleTrack& track) {
  const QString videoName = videoPath.mid(videoPath.lastIndexOf('/') + 1);
  const qsizetype dot = videoName.lastIndexOf('.');
  // For "/v/film.de.mkv" and track 3 the stem is "film.de.track3", which S_VOBSUB turns into
  // "film.de.track3.idx" and "film.de.track3.sub". A name whose only dot comes first, such as
  // ".mkv", is kept whole.
  const QString stem = (dot > 0 ? videoName.left(dot) : videoName) + ".track" + track.id;
  QStringList names;
  for (const QString& suffix : SubtitleFileSuffixes(track.codecId)) names << stem + suffix;
  return names;
}
