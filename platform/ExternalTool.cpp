#include "platform/ExternalTool.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace ExternalTool {

QString Locate(const QString& name) {
  const QFileInfo bundled(QCoreApplication::applicationDirPath() + "/plugins/" + name);
  if (bundled.isFile() && bundled.isExecutable()) return bundled.absoluteFilePath();
  return QStandardPaths::findExecutable(name);
}

QString PathArgument(const QString& path) {
  return path.startsWith('-') || path.startsWith('@') ? "./" + path : path;
}

// mkvtoolnix translates its listings into the user's language, and they are read in English.
QProcessEnvironment EnglishEnvironment() {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("LC_ALL", "C.UTF-8");
  environment.remove("LANGUAGE");
  return environment;
}

QByteArray Run(const QString& program, const QStringList& arguments, int timeLimitMs) {
  QProcess process;
  process.setProcessEnvironment(EnglishEnvironment());
  process.setStandardInputFile(QProcess::nullDevice());
  process.setStandardErrorFile(QProcess::nullDevice());
  process.start(program, arguments);
  if (!process.waitForStarted()) return {};
  if (!process.waitForFinished(timeLimitMs)) {
    process.kill();
    process.waitForFinished();
  }
  return process.readAllStandardOutput();
}

}  // namespace ExternalTool
