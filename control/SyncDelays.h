// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QtGlobal>

// How much later than the file says its subtitles and its sound come (earlier when negative), for the
// file they were set for; and the words the user reads about them.
struct SyncDelays {
  Q_DECLARE_TR_FUNCTIONS(SyncDelays)

 public:
  qint64 subtitleMs = 0;
  qint64 soundMs = 0;

  bool IsNone() const { return subtitleMs == 0 && soundMs == 0; }
  bool operator==(const SyncDelays&) const = default;

  QString SubtitleNotice() const;  // "Untertitel-Versatz: +0,3 s"
  QString SoundNotice() const;     // "Ton-Versatz: −0,2 s"
  // The delays that are not none, as "Untertitel +0,3 s · Ton −0,2 s"; empty without any.
  QString Summary() const;
  // "+0,3 s", "−0,2 s", "0,0 s".
  static QString Seconds(qint64 ms);
};
