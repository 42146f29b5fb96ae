// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <optional>

// One run of an outside command-line program, started with an argument list and never through a
// shell. It runs beside the event loop, and its end is signalled: the caller never waits on it.
class ExternalTool : public QObject {
  Q_OBJECT

 public:
  // Long enough for a tool working through a film of many gigabytes; a tool that never ends
  // would otherwise hold its work forever.
  static constexpr int kTimeLimitMs = 15 * 60 * 1000;

  // How a run ended.
  enum class End {
    Succeeded,      // exit code 0
    NotStarted,     // the program could not be started
    TimedOut,       // killed at the time limit
    TooMuchOutput,  // killed for writing more than the output limit
    Failed,         // an exit code other than 0
    Crashed,        // ended by a signal not sent here
  };
  Q_ENUM(End)

  // Why a run that did not succeed gave nothing, for the user ("mkvmerge brauchte zu lange").
  static QString EndReason(const QString& program, End end);

  // The program in "plugins" beside the executable, else the one the PATH finds; empty when neither has it.
  static QString Locate(const QString& name);

  ExternalTool();
  // A program still running is stopped together with everything it started.
  ~ExternalTool() override;

  // Runs started from now on are work that nobody waits for: they leave the processor and the disk
  // to the film, at the lowest priority and in the idle I/O class.
  void RunInBackground() { background_ = true; }

  // Starts the program in an English UTF-8 locale, in a process group of its own. Its standard
  // output is kept up to outputLimit bytes (for 0 it goes nowhere); nothing is read from the error
  // output. Past the time limit, or as soon as it writes more than the output limit, the program
  // is killed together with every process it started. It is killed, too, when this program dies,
  // even by SIGKILL, or when the thread that called Start ends: the GUI thread is meant.
  void Start(const QString& program, const QStringList& arguments, qsizetype outputLimit, int timeLimitMs);

 signals:
  // Once per run, with the output kept whatever the end.
  void Finished(ExternalTool::End end, const QByteArray& output);

 private:
  // Moves what the program wrote into the kept output; true when it wrote more than the limit.
  bool TakeOutput();
  void KeepOutput();
  void KillProcessGroup();
  void Stop(End reason);
  void OnProcessFinished(int exitCode, QProcess::ExitStatus status);

  QProcess process_;
  QTimer timeLimit_;
  QByteArray output_;
  qsizetype outputLimit_ = 0;
  std::optional<End> stopReason_;  // set when this program kills the run
  bool background_ = false;
};
