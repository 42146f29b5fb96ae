// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CommandLine.h"

#include <QCoreApplication>
#include <QFile>
#include <algorithm>

#include "playback/PathText.h"

namespace {

QStringList Decoded(int argc, char** argv) {
  QStringList arguments;
  for (int index = 0; index < argc; ++index) arguments << QFile::decodeName(argv[index]);
  return arguments;
}

}  // namespace

CommandLine::CommandLine(int& argc, char** argv)
    : help_({"h", "help"}, tr("Zeigt diese Hilfe an.")),
      version_("version", tr("Zeigt die Version an.")),
      newInstance_("new-instance", tr("Startet einen eigenen Player, auch wenn schon einer läuft.")) {
  parser_.setApplicationDescription(tr("Kinorama spielt Video- und Audiodateien ab."));
  parser_.addOptions({help_, version_, newInstance_});
  parser_.addPositionalArgument(tr("datei"), tr("Die Datei, die abgespielt wird."), tr("[datei]"));
  // Qt's own options ("-reverse", "-platform xcb") are single words with one dash, not letters to
  // split; they are left to QApplication.
  parser_.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  if (argc >= 2 && PathText::IsExistingFile(QFile::decodeName(argv[1]))) {
    file_ = QFile::decodeName(argv[1]);
    std::copy(argv + 2, argv + argc + 1, argv + 1);  // the closing null pointer moves along
    --argc;
  }
  parser_.parse(Decoded(argc, argv));  // unknown options are Qt's or nobody's
}

bool CommandLine::AnswersAlone() const { return parser_.isSet(help_) || parser_.isSet(version_); }

QString CommandLine::Answer() const {
  if (parser_.isSet(help_)) return parser_.helpText();
  return QString("Kinorama %1\n").arg(KINORAMA_VERSION);
}

bool CommandLine::NewInstance() const { return parser_.isSet(newInstance_); }

QStringList CommandLine::Arguments() {
  parser_.parse(QCoreApplication::arguments());
  QStringList arguments = parser_.positionalArguments();
  if (file_) arguments.prepend(*file_);
  return arguments;
}
