// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// A subtitle track as mkvmerge's identify listing names it.
struct SubtitleTrack {
  QString id;         // plain decimal digits only
  QString codecId;    // Matroska's, e.g. "S_TEXT/ASS"
  QString codecName;  // mkvmerge's, e.g. "SubStationAlpha", for the user
};

// What mkvmerge's identify listing in JSON ("--identification-format json") says of a file.
struct SubtitleTrackListing {
  bool matroska = false;
  QList<SubtitleTrack> tracks;  // in the order listed

  // Nothing is taken from a listing that is not JSON of that shape.
  static SubtitleTrackListing Parse(const QByteArray& json);
};

// The endings of the files mkvextract writes for a codec, the first one the name it is given;
// none for a codec it cannot write.
QStringList SubtitleFileSuffixes(const QString& codecId);

// "<video name>.track<id><suffix>" for each file the track is written to: plain file names, never
// a folder or a path that leaves the folder they are joined to. Everything from the video name's
// last "." after its first character is replaced.
QStringList SubtitleFileNames(const QString& videoPath, const SubtitleTrack& track);
