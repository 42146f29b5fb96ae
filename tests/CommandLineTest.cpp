// SPDX-License-Identifier: GPL-3.0-or-later
// The built program's answers to the command line that start no player: help and version are
// printed, and the program ends without ever needing a display.
#include <QProcess>
#include <QtTest>

#include "tests/support/Patience.h"

class CommandLineTest : public QObject {
  Q_OBJECT

 private slots:
  void answersWithoutAWindow_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<QStringList>("expected");
    const QStringList help = {
        "Aufruf: ",  "[Optionen] [datei]", "Optionen:", "-h, --help", "Zeigt diese Hilfe an.",
        "--version", "--new-instance",     "Argumente:"};
    QTest::newRow("--help") << "--help" << help;
    QTest::newRow("-h") << "-h" << help;
    QTest::newRow("--version") << "--version" << QStringList{"Kinorama 0.1"};
  }
  // Without any display a player could not even start: an answer printed and a clean exit show
  // that none was started.
  void answersWithoutAWindow() {
    QFETCH(QString, option);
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
    QCOMPARE(program.exitCode(), 0);
    const QString output = QString::fromLocal8Bit(program.readAllStandardOutput());
    for (const QString& text : expected) QVERIFY2(output.contains(text), qPrintable(output));
  }
};

QTEST_GUILESS_MAIN(CommandLineTest)
#include "CommandLineTest.moc"
