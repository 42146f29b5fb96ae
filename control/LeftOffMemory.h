// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QString>
#include <QThreadPool>
#include <QtGlobal>
#include <functional>
#include <optional>

#include "control/FailedWriteNotice.h"
#include "control/ResumePositions.h"

// Where each file was left off: kept when a file is closed, taken up when it plays again, forgotten
// when it ends. The user hears where a file went on, and once a run that positions cannot be kept.
// The store is read and written on a worker, one question or change after the other in the order
// they came, so that a slow disk, a held lock or a huge store never holds up the caller's thread;
// the answers come back on it as queued calls. What is still to be written is written before this
// object goes.
class LeftOffMemory {
  Q_DECLARE_TR_FUNCTIONS(LeftOffMemory)

 public:
  using Tell = std::function<void(const QString& notice)>;
  using Seek = std::function<void(qint64 ms)>;
  using RestoreDelays = std::function<void(SyncDelays delays)>;

  LeftOffMemory(const QString& storePath, Tell tell);
  ~LeftOffMemory();
  LeftOffMemory(const LeftOffMemory&) = delete;
  LeftOffMemory& operator=(const LeftOffMemory&) = delete;

  // The file is handed to the engine: it goes on where it was left off once it plays.
  void FileStarting(const QString& path);
  // The file starting plays from its beginning all the same.
  void StartFromBeginning() { resumeAtMs_ = 0; }
  // The file started plays: seeks to where it was left off, if anywhere, gives back the delays it had
  // then, and says so. Once a start; if the store has not answered yet, this comes with its answer.
  // A place at or past the file's length (0 while unknown) is not in the file as it is now.
  void GoOnWhereLeftOff(qint64 lengthMs, const Seek& seek, const RestoreDelays& restoreDelays = {});
  // The store has answered for the file starting.
  bool KnowsWhereToStart() const { return resumeAtMs_.has_value(); }
  // The file was closed at this time: kept for its next opening, or forgotten near either end.
  void LeftOff(const QString& path, qint64 timeMs, qint64 lengthMs, SyncDelays delays = {});
  void Ended(const QString& path);

 private:
  void Found(quint64 start, const std::optional<ResumePositions::Spot>& spot);
  void Write(std::function<WriteResult()> change);
  void TellFailedWrite(const WriteResult& result);

  ResumePositions positions_;  // only the worker touches it
  FailedWriteNotice writeNotice_{tr("Wiedergabepositionen nicht gespeichert")};
  Tell tell_;
  quint64 starts_ = 0;
  // Where the file starting goes on once it plays; 0 from its beginning, nothing until the store answers.
  std::optional<qint64> resumeAtMs_ = 0;
  SyncDelays resumeDelays_;
  // The file plays before the store has answered.
  Seek waitingSeek_;
  RestoreDelays waitingRestore_;
  qint64 waitingLengthMs_ = 0;
  QObject answers_;  // takes the worker's answers on this thread
  QThreadPool worker_;
};
