#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The program's command line, kept apart from Qt's. QApplication takes its own options (such as
// "-reverse") out of argv and acts on them; a file of such a name would then neither play nor leave
// Qt as it was.
class CommandLine {
 public:
  // Takes a first argument that names an existing file out of argv, before QApplication reads argv.
  CommandLine(int& argc, char** argv);

  // The arguments after the program name: the file taken out, then what Qt has left.
  // Only once the application exists.
  QStringList Arguments() const;

 private:
  std::optional<QString> file_;
};
