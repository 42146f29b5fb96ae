// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CommandLine.h"

#include "platform/NativeFileName.h"
#include "playback/PathText.h"

namespace {

// Parses the command line once, in the constructor; the other methods only read what that left
// behind. AnswersAlone comes first: when it is true, AnswerAlone supplies the text and exit code,
// otherwise Arguments and NewInstance describe the start.
constexpr int kUsageExitCode = 2;

QStringList Decoded(int argc, char** argv) {
  QStringList arguments;
  for (int index = 0; index < argc; ++index) arguments << NativeFileName::FromBytes(argv[index]);
  return arguments;
}

// The option as the command line spells it, with its dashes and without a value.
QString AsWritten(const QStringList& arguments, const QString& optionName) {
  for (const QString& argument : arguments) {
    // The parser reports names without dashes or value, so "--foo=1" is cut to "--foo" before it
    // is compared with "foo".
    const QString option = argument.section('=', 0, 0);
    if (option == "-" + optionName || option == "--" + optionName) return option;
  }
  return "--" + optionName;
}

// The options first, then, past "--", the names in their order: an argument that names an existing
// file or folder is a name whatever it begins with, and so is everything after a "--" of the user's.
QStringList OptionsBeforeNames(const QStringList& arguments) {
  QStringList options = arguments.mid(0, 1);
  QStringList names;
  bool optionsEnded = false;
  for (const QString& argument : arguments.mid(1)) {
    if (argument == "--" && !optionsEnded) {
      optionsEnded = true;
      continue;
    }
    const bool exists = PathText::IsExistingFile(argument) || PathText::IsFolder(argument);
    const bool option = !optionsEnded && argument.startsWith('-') && argument != "-" && !exists;
    (option ? options : names) << argument;
  }
  return options << "--" << names;
}

}  // namespace

CommandLine::CommandLine(int argc, char** argv)
    : help_({"h", "help"}, tr("Zeigt diese Hilfe an.")),
      version_({"v", "version"}, tr("Zeigt die Version an.")),
      newInstance_("new-instance", tr("Startet einen eigenen Player, auch wenn schon einer läuft.")) {
  parser_.setApplicationDescription(tr("Kinorama spielt Video- und Audiodateien ab."));
  parser_.addOptions({help_, version_, newInstance_});
  parser_.addPositionalArgument(
      tr("dateien"),
      tr("Dateien und Ordner (ein Ordner steht für seine Video- und Audiodateien): "
         "die erste Datei spielt, alle kommen in ihrer Reihenfolge in die Wiedergabeliste."),
      tr("[datei|ordner …]"));
  // "-reverse" is one unknown option, not the letters of "-r -e -v …", one of which asks for the version.
  parser_.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  arguments_ = Decoded(argc, argv);
  parser_.parse(OptionsBeforeNames(arguments_));
}

bool CommandLine::AnswersAlone() const {
  return parser_.isSet(help_) || parser_.isSet(version_) || !Mistake().isEmpty();
}

CommandLine::Answer CommandLine::AnswerAlone() const {
  // A mistake outranks the other answers: "--help --foo" gives the error and exit code 2.
  if (const QString mistake = Mistake(); !mistake.isEmpty()) return {mistake, kUsageExitCode};
  if (parser_.isSet(help_)) return {parser_.helpText()};
  // Reached without checking version_, so it relies on AnswersAlone being true.
  return {QString("Kinorama %1\n").arg(KINORAMA_VERSION)};
}

QString CommandLine::Mistake() const {
  const QStringList unknown = parser_.unknownOptionNames();
  if (unknown.isEmpty()) return {};
  return tr("kinorama: unbekannte Option „%1“\n"
            "„kinorama --help“ zeigt, was möglich ist.\n")
      .arg(NativeFileName::Shown(AsWritten(arguments_, unknown.first())));
}

bool CommandLine::NewInstance() const { return parser_.isSet(newInstance_); }

QStringList CommandLine::Arguments() const { return parser_.positionalArguments(); }
