// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

#include "menu/SubtitleSavingReport.h"
#include "platform/ExternalTool.h"
#include "platform/ScratchFolder.h"
#include "playback/SubtitleTrackListing.h"

// Saving the subtitle tracks of a Matroska file into the folder "0 - Untertitel - 0" beside it, by
// mkvtoolnix, each in the format of its codec, without holding the GUI thread: the identify run,
// then the extract runs, each started when the one before has ended. The tracks are extracted into
// a private scratch folder beside the output folder and only the finished files are moved into it,
// so that nothing is ever written through a link someone has planted there.
class SubtitleExtraction : public QObject {
  Q_OBJECT

 public:
  // Begins the work for the video. Nothing happens while a run is under way, or when the video
  // or one of the tools is missing.
  void Start(const QString& videoPath);
  bool IsRunning() const;
  // Each tool is stopped after this long; tests shorten it.
  void SetTimeLimit(int ms);

 signals:
  // The work begun by Start has ended, with or without files written.
  void SubtitleExtractionFinished();
  // What came of a request, for the user: the files saved and where, or why none; below it, each
  // track not saved and why.
  void Reported(const QString& outcome);

 private:
  using Tracks = QList<SubtitleTrack>;

  void RunTool(const QString& program, const QStringList& arguments, qsizetype outputLimit,
               void (SubtitleExtraction::*next)(ExternalTool::End end, const QByteArray& output));
  void ExtractTracks(ExternalTool::End end, const QByteArray& listing);
  void ExtractNextBatch();
  void TakeBatchEnd(ExternalTool::End end, const QByteArray& output);
  void MoveFinishedFiles();
  void Finish(const QString& outcome);
  QString OutputFolder() const;

  int timeLimitMs_ = ExternalTool::kTimeLimitMs;
  std::unique_ptr<ScratchFolder> scratch_;
  // After the scratch folder: a tool still running at the end is stopped before its folder goes.
  std::unique_ptr<ExternalTool> tool_;
  QString videoPath_;
  QString extractTool_;
  QList<Tracks> pendingBatches_;  // tracks extracted together, one run each
  Tracks batch_;                  // the tracks of the run under way
  QStringList finishedNames_;     // the files of the runs that succeeded
  SubtitleSavingReport report_;
};
