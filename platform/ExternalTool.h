#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Outside command-line programs, started with an argument list and never through a shell.
namespace ExternalTool {

// Long enough for a tool working through a film of many gigabytes; a tool that never ends
// would otherwise hold the caller forever.
constexpr int kTimeLimitMs = 15 * 60 * 1000;

// The program in "plugins" beside the executable, else the one the PATH finds; empty when neither has it.
QString Locate(const QString& name);

// A path as an argument that no tool can take for an option ("-…") or an option file ("@…").
QString PathArgument(const QString& path);

// Runs the program to its end and gives back its standard output, drained while it runs so
// that a long output cannot stall it. It runs in an English UTF-8 locale. Past the time limit the program is killed. Nothing is
// read from the error output, and nothing when the program cannot be started.
QByteArray Run(const QString& program, const QStringList& arguments, int timeLimitMs = kTimeLimitMs);

}  // namespace ExternalTool
