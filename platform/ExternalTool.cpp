// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ExternalTool.h"

#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>
#include <csignal>

namespace {

// mkvtoolnix translates its listings into the user's language, and they are read in English.
QProcessEnvironment EnglishEnvironment() {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("LC_ALL", "C.UTF-8");
  environment.remove("LANGUAGE");
  return environment;
}

// Runs in the child before the program: only calls that are safe after a fork.
void YieldToOthers() {
  constexpr int kWhoProcess = 1;  // IOPRIO_WHO_PROCESS
  constexpr int kIdleClass = 3;   // IOPRIO_CLASS_IDLE
  constexpr int kClassShift = 13;
  ::setpriority(PRIO_PROCESS, 0, 19);
  ::syscall(SYS_ioprio_set, kWhoProcess, 0, kIdleClass << kClassShift);
}

}  // namespace

QString ExternalTool::EndReason(const QString& program, End end) {
  switch (end) {
    case End::Succeeded: break;
    case End::NotStarted: return tr("%1 ließ sich nicht starten").arg(program);
    case End::TimedOut: return tr("%1 brauchte zu lange").arg(program);
    case End::TooMuchOutput: return tr("%1 schrieb zu viel").arg(program);
    case End::Failed: return tr("%1 ist gescheitert").arg(program);
    case End::Crashed: return tr("%1 ist abgestürzt").arg(program);
  }
  return {};
}

QString ExternalTool::Locate(const QString& name) {
  const QFileInfo bundled(QCoreApplication::applicationDirPath() + "/plugins/" + name);
  if (bundled.isFile() && bundled.isExecutable()) return bundled.absoluteFilePath();
  return QStandardPaths::findExecutable(name);
}

ExternalTool::ExternalTool() {
  process_.setProcessEnvironment(EnglishEnvironment());
  process_.setStandardInputFile(QProcess::nullDevice());
  process_.setStandardErrorFile(QProcess::nullDevice());
  timeLimit_.setSingleShot(true);
  connect(&timeLimit_, &QTimer::timeout, this, [this] { Stop(End::TimedOut); });
  connect(&process_, &QProcess::readyReadStandardOutput, this, &ExternalTool::KeepOutput);
  connect(&process_, &QProcess::finished, this, &ExternalTool::OnProcessFinished);
  connect(&process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
    if (error != QProcess::FailedToStart) return;
    timeLimit_.stop();
    emit Finished(End::NotStarted, {});
  });
}

ExternalTool::~ExternalTool() {
  disconnect(&process_, nullptr, this, nullptr);
  if (process_.state() == QProcess::NotRunning) return;
  KillProcessGroup();
  process_.waitForFinished();  // brief after a kill; QProcess would warn of a process left running
}

void ExternalTool::Start(const QString& program, const QStringList& arguments, qsizetype outputLimit,
                         int timeLimitMs) {
  outputLimit_ = outputLimit;
  if (outputLimit == 0) process_.setStandardOutputFile(QProcess::nullDevice());
  // The program leads a group of its own, so that a kill reaches whatever it has started, too.
  // Killed outright, this program cannot kill that group; the leader then dies with it instead,
  // which is enough for the tools run here, as they start no programs of their own.
  process_.setChildProcessModifier([parent = ::getpid(), background = background_] {
    ::setpgid(0, 0);
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != parent) ::_exit(1);  // died before the request: no signal would come
    if (background) YieldToOthers();
  });
  timeLimit_.start(timeLimitMs);
  process_.start(program, arguments);
}

bool ExternalTool::TakeOutput() {
  output_ += process_.read(outputLimit_ - output_.size());
  return process_.bytesAvailable() > 0;
}

// Reading on, even into nothing, would cost memory and time for output of no use.
void ExternalTool::KeepOutput() {
  if (TakeOutput()) Stop(End::TooMuchOutput);
}

void ExternalTool::Stop(End reason) {
  stopReason_ = reason;
  KillProcessGroup();
}

void ExternalTool::KillProcessGroup() {
  // The group is known only while its leader runs (an id of 0 would name this program's own group).
  const pid_t group = pid_t(process_.processId());
  if (group > 0 && process_.state() != QProcess::NotRunning) ::kill(-group, SIGKILL);
}

void ExternalTool::OnProcessFinished(int exitCode, QProcess::ExitStatus status) {
  timeLimit_.stop();
  if (outputLimit_ > 0 && TakeOutput())
    stopReason_ = End::TooMuchOutput;  // with no output kept, none is read
  if (stopReason_) return emit Finished(*stopReason_, output_);
  if (status != QProcess::NormalExit) return emit Finished(End::Crashed, output_);
  emit Finished(exitCode == 0 ? End::Succeeded : End::Failed, output_);
}
