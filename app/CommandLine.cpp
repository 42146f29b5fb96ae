#include "app/CommandLine.h"

#include <QCoreApplication>
#include <QFile>
#include <algorithm>

#include "playback/PathText.h"

CommandLine::CommandLine(int& argc, char** argv) {
  if (argc < 2) return;
  const QString first = QFile::decodeName(argv[1]);
  if (!PathText::IsExistingFile(first)) return;
  file_ = first;
  std::copy(argv + 2, argv + argc + 1, argv + 1);  // the closing null pointer moves along
  --argc;
}

QStringList CommandLine::Arguments() const {
  QStringList arguments = QCoreApplication::arguments().mid(1);
  if (file_) arguments.prepend(*file_);
  return arguments;
}
