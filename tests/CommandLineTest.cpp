// SPDX-License-Identifier: GPL-3.0-or-later
// The built program's answers to the command line that start no player: help and version are
// printed, a mistake is named on the error output, and the program ends without ever needing a
// display.
#include <QProcess>
#include <QtTest>

#include "tests/support/Patience.h"

class CommandLineTest : public QObject {
  Q_OBJECT

 private slots:
  void answersWithoutAWindow_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("expected");
    const QStringList help = {
        "Aufruf: ",  "[Optionen] [datei]", "Optionen:", "-h, --help", "Zeigt diese Hilfe an.",
        "--version", "--new-instance",     "Argumente:"};
    const QStringList version = {"Kinorama 0.1"};
    const QStringList mistake = {"kinorama: unbekannte Option „--bogus“", "„kinorama --help“"};
    QTest::newRow("--help") << "--help" << 0 << help;
    QTest::newRow("-h") << "-h" << 0 << help;
    QTest::newRow("--version") << "--version" << 0 << version;
    QTest::newRow("-v") << "-v" << 0 << version;
    QTest::newRow("unknown option") << "--bogus" << 2 << mistake;
    QTest::newRow("Qt's option") << "-reverse" << 2 << QStringList{"„-reverse“"};
  }
  // Without any display a player could not even start: an answer printed and a clean exit show
  // that none was started.
  void answersWithoutAWindow() {
    QFETCH(QString, option);
    QFETCH(int, exitCode);
    QFETCH(QStringList, expected);
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    environment.insert("QT_QPA_PLATFORM", "xcb");
    program.setProcessEnvironment(environment);
    program.start(qEnvironmentVariable("KINORAMA_BINARY"), {option});
    QVERIFY(program.waitForFinished(kPatienceMs));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), exitCode);
    const QString output =
        QString::fromUtf8(exitCode == 0 ? program.readAllStandardOutput() : program.readAllStandardError());
    for (const QString& text : expected) QVERIFY2(output.contains(text), qPrintable(output));
  }
};

QTEST_GUILESS_MAIN(CommandLineTest)
#include "CommandLineTest.moc"
