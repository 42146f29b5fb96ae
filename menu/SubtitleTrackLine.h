// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

// A subtitle track as mkvmerge's "--identify" listing names it.
struct SubtitleTrack {
  QString id;      // plain decimal digits only
  QString suffix;  // ".sup" for picture subtitles, else ".srt"
};

// Reading the identify listing and naming the files the tracks are extracted to.
namespace SubtitleTrackLine {

// The subtitle track a listing line names. Nothing for lines that are not case-sensitively
// "subtitles" lines with "Track ID ", and for identifiers that are not plain decimal numbers:
// the identifier becomes part of a file name and of a tool argument.
std::optional<SubtitleTrack> Parse(const QString& line);

// Everything from the last "." after the first character is replaced by the suffix; a name
// without such a dot gets the suffix appended.
QString ReplaceExtension(const QString& fileName, const QString& suffix);

// "<video name>.track<id><suffix>": one plain file name, never a folder or a path that leaves
// the folder it is joined to.
QString OutputFileName(const QString& videoPath, const SubtitleTrack& track);

// The output file inside the output folder. Joined as plain text: QDir would take a name that
// begins with ":" (a video named ":Film.mkv") for an absolute resource path and drop the folder.
QString OutputPath(const QString& outputFolder, const QString& videoPath, const SubtitleTrack& track);

}  // namespace SubtitleTrackLine
