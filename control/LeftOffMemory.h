// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QtGlobal>
#include <functional>

#include "control/FailedWriteNotice.h"
#include "control/ResumePositions.h"

// Where each file was left off: kept when a file is closed, taken up when it plays again, forgotten
// when it ends. The user hears where a file went on, and once a run that positions cannot be kept.
class LeftOffMemory {
  Q_DECLARE_TR_FUNCTIONS(LeftOffMemory)

 public:
  using Tell = std::function<void(const QString& notice)>;
  using Seek = std::function<void(qint64 ms)>;
  using RestoreDelays = std::function<void(SyncDelays delays)>;

  LeftOffMemory(const QString& storePath, Tell tell);

  // The file is handed to the engine: it goes on where it was left off once it plays.
  void FileStarting(const QString& path);
  // The file starting plays from its beginning all the same.
  void StartFromBeginning() { resumeAtMs_ = 0; }
  // The file started plays: seeks to where it was left off, if anywhere, gives back the delays it had
  // then, and says so. Once a start.
  void GoOnWhereLeftOff(const Seek& seek, const RestoreDelays& restoreDelays = {});
  // The file was closed at this time: kept for its next opening, or forgotten near either end.
  void LeftOff(const QString& path, qint64 timeMs, qint64 lengthMs, SyncDelays delays = {});
  void Ended(const QString& path);

 private:
  void TellFailedWrite(const WriteResult& result);

  ResumePositions positions_;
  FailedWriteNotice writeNotice_{tr("Wiedergabepositionen nicht gespeichert")};
  Tell tell_;
  qint64 resumeAtMs_ = 0;  // where the file starting goes on once it plays; 0 from its beginning
  SyncDelays resumeDelays_;
};
