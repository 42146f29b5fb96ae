// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <optional>

// The program's command line. Qt's own options ("-reverse", "-platform") are not taken: a file of
// such a name plays, anything else that begins with "-" is a mistake. The arguments keep the exact
// bytes of each name (NativeFileName).
class CommandLine {
  Q_DECLARE_TR_FUNCTIONS(CommandLine)

 public:
  // What to print instead of starting a player, and the exit code to end with.
  struct Answer {
    QString text;
    int exitCode = 0;
  };

  // A first argument that names an existing file is that file, whatever it begins with.
  CommandLine(int argc, char** argv);

  // The help, the version or a mistake: the program answers and ends without a player.
  bool AnswersAlone() const;
  // Needs an application object, which translates the parser's own headings.
  Answer AnswerAlone() const;
  // The player is to start even when another one runs.
  bool NewInstance() const;
  // The arguments after the program name.
  QStringList Arguments() const;

 private:
  QString Mistake() const;

  QStringList arguments_;
  QCommandLineParser parser_;
  QCommandLineOption help_;
  QCommandLineOption version_;
  QCommandLineOption newInstance_;
  std::optional<QString> file_;
};
