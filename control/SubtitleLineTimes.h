// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QHash>
#include <QList>
#include <QString>
#include <functional>

#include "control/ChosenSubtitle.h"
#include "control/MatroskaSubtitleLines.h"
#include "playback/EngineBackend.h"

// When the lines of the chosen subtitle track of the file playing start: from a subtitle file added
// to it, read at once, or from a text track inside a Matroska file, read by mkvtoolnix beside the
// event loop and then kept for the file. Tracks of other files tell no times.
class SubtitleLineTimes {
  Q_DECLARE_TR_FUNCTIONS(SubtitleLineTimes)

 public:
  using Use = std::function<void(const QList<qint64>& starts)>;
  using Tell = std::function<void(const QString& notice)>;

  SubtitleLineTimes(EngineBackend& engine, Tell tell);

  // What was known or asked of the file before is dropped.
  void FileStarting(const QString& path);
  void SubtitleFileAdded(const QString& path) { chosen_.SubtitleFileAdded(path); }
  // Hands the chosen track's starts to use: at once when they are known, once read when they have
  // to be (a newer request replaces one still waiting), never when the file changes meanwhile.
  // Tells why when there are none.
  void WithStarts(Use use);

 private:
  void ReadFromFile(const QString& file, const Use& use);
  void ReadFromMatroska(int subtitleIndex, Use use);
  void TakeRead(const QString& path, int subtitleIndex, const QList<qint64>& starts);
  void TakeFailure(const QString& path, int subtitleIndex, const QString& reason);
  void TellUnknown(const QString& reason);

  EngineBackend& engine_;
  Tell tell_;
  QString path_;
  ChosenSubtitle chosen_;
  QHash<int, QList<qint64>> matroskaStarts_;  // by subtitle track of the file
  Use waiting_;                               // for the track being read
  int waitingIndex_ = -1;
  MatroskaSubtitleLines matroska_;
};
