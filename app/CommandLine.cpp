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

}  // namespace

CommandLine::CommandLine(int argc, char** argv)
    : help_({"h", "help"}, tr("Zeigt diese Hilfe an.")),
      version_({"v", "version"}, tr("Zeigt die Version an.")),
      newInstance_("new-instance", tr("Startet einen eigenen Player, auch wenn schon einer läuft.")) {
  parser_.setApplicationDescription(tr("Kinorama spielt Video- und Audiodateien ab."));
  parser_.addOptions({help_, version_, newInstance_});
  parser_.addPositionalArgument(tr("datei"), tr("Die Datei, die abgespielt wird."), tr("[datei]"));
  // "-reverse" is one unknown option, not the letters of "-r -e -v …", one of which asks for the version.
  parser_.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  arguments_ = Decoded(argc, argv);
  // Taken out before parsing, or an existing file called "-v" would count as the version option.
  // Index 0 is the program name, which the parser skips.
  if (arguments_.size() >= 2 && PathText::IsExistingFile(arguments_[1])) file_ = arguments_.takeAt(1);
  parser_.parse(arguments_);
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

QStringList CommandLine::Arguments() const {
  QStringList arguments = parser_.positionalArguments();
  // Back in front, since it was the first argument before the constructor removed it.
  if (file_) arguments.prepend(*file_);
  return arguments;
}
