// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <memory>

#include "platform/ExternalTool.h"

// A text subtitle track inside a Matroska file and when its lines start, read by mkvtoolnix beside
// the event loop: mkvmerge lists the file's tracks, mkvextract writes the chosen one to its output.
// The engine reads such a track only as it plays, so it cannot tell when a later line starts.
class MatroskaSubtitleLines : public QObject {
  Q_OBJECT

 public:
  // Reads the starts of the file's subtitle track at subtitleIndex (0 is its first subtitle track,
  // in the file's order). A read under way is dropped for it, and only the last one answers.
  void Read(const QString& videoPath, int subtitleIndex);
  // Whether the name is one of a Matroska file, whose tracks this reads.
  static bool IsMatroskaName(const QString& path);
  bool IsReading() const;
  // Each tool is stopped after this long; tests shorten it.
  void SetTimeLimit(int ms);
  // For reads nobody waits for: the tools leave the processor and the disk to the film.
  void ReadInBackground() { background_ = true; }

 signals:
  // The track as mkvextract writes it, in the format of its Matroska codec id; then its starts, worked
  // out only while something is connected to LinesRead.
  void TrackRead(const QString& videoPath, int subtitleIndex, const QString& codecId, const QByteArray& text);
  // The starts in ms, in order; empty for a track without lines.
  void LinesRead(const QString& videoPath, int subtitleIndex, const QList<qint64>& starts);
  // Why there are none, for the user.
  void ReadFailed(const QString& videoPath, int subtitleIndex, const QString& reason);

 private:
  void RunTool(const QString& tool, const QStringList& arguments,
               void (MatroskaSubtitleLines::*next)(ExternalTool::End end, const QByteArray& output));
  void ExtractTrack(ExternalTool::End end, const QByteArray& listing);
  void TakeLines(ExternalTool::End end, const QByteArray& text);
  void Fail(const QString& reason);

  int timeLimitMs_ = ExternalTool::kTimeLimitMs;
  bool background_ = false;
  std::unique_ptr<ExternalTool> tool_;
  QString videoPath_;
  int subtitleIndex_ = -1;
  QString codecId_;
};
