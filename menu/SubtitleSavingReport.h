// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "platform/ExternalTool.h"
#include "platform/LinkSafeMove.h"
#include "playback/SubtitleTrackListing.h"

// What came of saving a file's subtitle tracks, gathered track by track, and what the user reads
// about it: the files saved and where, and each track not saved with its reason.
class SubtitleSavingReport {
 public:
  // A track whose codec mkvextract cannot write.
  void Skip(const SubtitleTrack& track);
  // A track whose run of mkvextract ended so.
  void Fail(const SubtitleTrack& track, ExternalTool::End end);
  // The files the tool was to write, and what became of moving them into the folder.
  void SetMoved(const QStringList& expected, const LinkSafeMove::Outcome& outcome, const QString& folder);

  QString Text() const;

  // "Keine Untertitel gespeichert: <reason>"
  static QString NothingSaved(const QString& reason);

 private:
  QString MoveReason() const;

  QStringList trackLines_;  // one per track not saved
  qsizetype expected_ = 0;
  LinkSafeMove::Outcome moved_;
  QString folder_;
};
