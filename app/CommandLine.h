// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <optional>

// The program's command line, kept apart from Qt's. QApplication takes its own options (such as
// "-reverse") out of argv and acts on them; a file of such a name would then neither play nor leave
// Qt as it was.
class CommandLine {
  Q_DECLARE_TR_FUNCTIONS(CommandLine)

 public:
  // Takes a first argument that names an existing file out of argv, before QApplication reads argv,
  // and reads the program's own options from the rest.
  CommandLine(int& argc, char** argv);

  // The help or the version, to be printed instead of starting a player.
  bool AnswersAlone() const;
  // Needs an application object, which translates the parser's own headings.
  QString Answer() const;
  // The player is to start even when another one runs.
  bool NewInstance() const;

  // The arguments after the program name: the file taken out, then the positional arguments Qt
  // has left. Only once the application exists.
  QStringList Arguments();

 private:
  QCommandLineParser parser_;
  QCommandLineOption help_;
  QCommandLineOption version_;
  QCommandLineOption newInstance_;
  std::optional<QString> file_;
};
