// SPDX-License-Identifier: GPL-3.0-or-later
// The command line: the names it gives the player, in their order, and the built program's answers
// that start no player: help and version are printed, a mistake is named on the error output, and
// the program ends without ever needing a display.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <vector>

#include "app/CommandLine.h"
#include "tests/support/Patience.h"

// Checks the parsing twice over: one test builds a CommandLine in this process from a hand-made
// argv, the other runs the program named by KINORAMA_BINARY as a child process and judges its exit
// code and printed text. Each test is run once for each row of its _data function. The in-process
// test moves the whole process into a temporary folder while the arguments are parsed, and moves
// it back before it compares anything.
class CommandLineTest : public QObject {
  Q_OBJECT

 private slots:
  // Names of files, also those that look like options, and of folders, in the order given.
  void namesInTheirOrder_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("newInstance");
    QTest::addColumn<bool>("answersAlone");
    QTest::newRow("files") << QStringList{"b.mp4", "a.mp4", "c.mkv"} << QStringList{"b.mp4", "a.mp4", "c.mkv"}
                           << false << false;
    QTest::newRow("files and a folder") << QStringList{"c.mkv", "Staffel", "a.mp4"}
                                        << QStringList{"c.mkv", "Staffel", "a.mp4"} << false << false;
    // The option leaves no trace in the names; it shows only in NewInstance().
    QTest::newRow("an option between them")
        << QStringList{"a.mp4", "--new-instance", "b.mp4"} << QStringList{"a.mp4", "b.mp4"} << true << false;
    // Both exist in the folder set up below, one as a file, one as a subfolder. In
    // answersWithoutAWindow, where no such file is set up, "-reverse" is expected to be an unknown
    // option.
    QTest::newRow("names that begin with -")
        << QStringList{"a.mp4", "-reverse", "-Ordner", "b.mp4"}
        << QStringList{"a.mp4", "-reverse", "-Ordner", "b.mp4"} << false << false;
    QTest::newRow("missing names too")
        << QStringList{"fehlt.mp4", "a.mp4"} << QStringList{"fehlt.mp4", "a.mp4"} << false << false;
    // The "--" itself is dropped, and what follows is a name even though no file is called that.
    QTest::newRow("after --") << QStringList{"a.mp4", "--", "--bogus"} << QStringList{"a.mp4", "--bogus"}
                              << false << false;
    // The names before the mistake are still collected, but AnswersAlone() tells that no player is
    // to start.
    QTest::newRow("a mistake after files")
        << QStringList{"a.mp4", "b.mp4", "--bogus"} << QStringList{"a.mp4", "b.mp4"} << false << true;
  }
  void namesInTheirOrder() {
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, names);
    QFETCH(bool, newInstance);
    QFETCH(bool, answersAlone);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    for (const char* file : {"a.mp4", "b.mp4", "c.mkv", "-reverse"}) {
      QFile created(folder.filePath(file));
      QVERIFY(created.open(QIODevice::WriteOnly));
    }
    for (const char* subfolder : {"Staffel", "-Ordner"}) QVERIFY(QDir(folder.path()).mkdir(subfolder));
    const QString workingFolder = QDir::currentPath();
    QVERIFY(QDir::setCurrent(folder.path()));
    std::vector<QByteArray> bytes{"kinorama"};
    for (const QString& argument : arguments) bytes.push_back(argument.toUtf8());
    std::vector<char*> argv;
    // Pointers are taken only once bytes is complete, since growing the vector moves its elements.
    // The bytes own the text and must outlive the parsing.
    for (QByteArray& argument : bytes) argv.push_back(argument.data());
    const CommandLine commandLine(int(argv.size()), argv.data());
    // Goes back before the comparisons: a failing one returns from the test at once and would
    // leave later tests in a deleted folder.
    QVERIFY(QDir::setCurrent(workingFolder));
    QCOMPARE(commandLine.Arguments(), names);
    QCOMPARE(commandLine.NewInstance(), newInstance);
    QCOMPARE(commandLine.AnswersAlone(), answersAlone);
  }

  void answersWithoutAWindow_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("expected");
    const QStringList help = {"Aufruf: ",
                              "[Optionen] [datei|ordner …]",
                              "Optionen:",
                              "-h, --help",
                              "Zeigt diese Hilfe an.",
                              "--version",
                              "--new-instance",
                              "Argumente:"};
    const QStringList version = {"Kinorama 0.1"};
    const QStringList mistake = {"kinorama: unbekannte Option „--bogus“", "„kinorama --help“"};
    QTest::newRow("--help") << "--help" << 0 << help;
    QTest::newRow("-h") << "-h" << 0 << help;
    QTest::newRow("--version") << "--version" << 0 << version;
    QTest::newRow("-v") << "-v" << 0 << version;
    QTest::newRow("unknown option") << "--bogus" << 2 << mistake;
    // Only the quoted option is looked for, so the row does not depend on the rest of the message.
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
    // Replaces an inherited platform such as offscreen, with which a GUI program would start even
    // without a display.
    environment.insert("QT_QPA_PLATFORM", "xcb");
    program.setProcessEnvironment(environment);
    program.start(qEnvironmentVariable("KINORAMA_BINARY"), {option});
    // Also fails if the program could not be started, for instance because KINORAMA_BINARY is not
    // set.
    QVERIFY(program.waitForFinished(kPatienceMs));
    // Comes before the exit code, which means nothing after a crash.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), exitCode);
    // Help and version, exit code 0, belong on the standard output; mistakes, exit code 2, on the
    // error output.
    const QString output =
        QString::fromUtf8(exitCode == 0 ? program.readAllStandardOutput() : program.readAllStandardError());
    for (const QString& text : expected) QVERIFY2(output.contains(text), qPrintable(output));
  }
};

// No GUI application is created here, so the test itself needs no display either.
QTEST_GUILESS_MAIN(CommandLineTest)
#include "CommandLineTest.moc"
