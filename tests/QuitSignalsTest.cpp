// SPDX-License-Identifier: GPL-3.0-or-later
// The built program ends on a logout (SIGTERM), Ctrl+C in its terminal (SIGINT) or the terminal
// closed (SIGHUP) as it does on "Beenden": it leaves its event loop, tears down and exits with 0.
#include <QProcess>
#include <QtTest>
#include <csignal>

namespace {

constexpr int kTimeoutMs = 30000;

// The program has set a handler of its own for the signal, so the signal no longer kills it outright.
bool Catches(qint64 pid, int signal) {
  QFile status(QString("/proc/%1/status").arg(pid));
  if (!status.open(QIODevice::ReadOnly)) return false;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("SigCgt:"))
      return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (signal - 1)) & 1;
  return false;
}

}  // namespace

class QuitSignalsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) QSKIP("needs an X server");
  }

  void signalEndsTheProgramNormally_data() {
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGINT") << SIGINT;
    QTest::newRow("SIGHUP") << SIGHUP;
  }
  void signalEndsTheProgramNormally() {
    QFETCH(int, signal);
    QProcess program;
    program.start(qEnvironmentVariable("KINORAMA_BINARY"), {});
    QVERIFY(program.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(Catches(program.processId(), signal), kTimeoutMs);

    QCOMPARE(::kill(pid_t(program.processId()), signal), 0);

    QVERIFY(program.waitForFinished(kTimeoutMs));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
  }
};

QTEST_GUILESS_MAIN(QuitSignalsTest)
#include "QuitSignalsTest.moc"
