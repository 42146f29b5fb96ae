// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QString>
#include <QStringList>

// The program's command line: options, and any number of files and folders to open. Qt's own
// options ("-reverse", "-platform") are not taken: a file of such a name plays, anything else that
// begins with "-" is a mistake. The arguments keep the exact bytes of each name (NativeFileName).
class CommandLine {
  Q_DECLARE_TR_FUNCTIONS(CommandLine)

 public:
  // What to print instead of starting a player, and the exit code to end with.
  struct Answer {
    QString text;
    int exitCode = 0;
  };

  // An argument that names an existing file or folder is that name, whatever it begins with.
  CommandLine(int argc, char** argv);

  // The help, the version or a mistake: the program answers and ends without a player.
  bool AnswersAlone() const;
  // Needs an application object, which translates the parser's own headings.
  Answer AnswerAlone() const;
  // The player is to start even when another one runs.
  bool NewInstance() const;
  // The names after the program name, in their order, without the options.
  QStringList Arguments() const;

 private:
  QString Mistake() const;

  QStringList arguments_;
  QCommandLineParser parser_;
  QCommandLineOption help_;
  QCommandLineOption version_;
  QCommandLineOption newInstance_;
};
