// SPDX-License-Identifier: GPL-3.0-or-later
// An outside program run in the background, as a copy of a subtitle track is made while a film plays,
// runs at the lowest priority and in the idle I/O class; one the user waits for does not.
#include <sys/resource.h>

#include <QProcess>
#include <QSignalSpy>
#include <QtTest>

#include "platform/ExternalTool.h"
#include "tests/support/Patience.h"

class ExternalToolTest : public QObject {
  Q_OBJECT

 private slots:
  void backgroundRunsYield_data() {
    QTest::addColumn<bool>("background");
    QTest::addColumn<QByteArray>("seen");
    QTest::newRow("in the background") << true << QByteArray("19 idle");
    QTest::newRow("waited for") << false << OwnPriorities();
  }
  void backgroundRunsYield() {
    QFETCH(bool, background);
    QFETCH(QByteArray, seen);
    ExternalTool tool;
    if (background) tool.RunInBackground();
    QSignalSpy finished(&tool, &ExternalTool::Finished);
    // The nice value is the 19th field of the process's stat line.
    tool.Start("/bin/sh", {"-c", "echo $(cut -d' ' -f19 /proc/$$/stat) $(ionice -p $$)"}, 1024, kPatienceMs);
    QVERIFY(finished.wait(kPatienceMs));
    QCOMPARE(finished[0][0].value<ExternalTool::End>(), ExternalTool::End::Succeeded);
    QCOMPARE(finished[0][1].toByteArray().trimmed(), seen);
  }

 private:
  // As this test runs: a tool the user waits for takes them over.
  static QByteArray OwnPriorities() {
    QProcess ionice;
    ionice.start("ionice", {"-p", QString::number(QCoreApplication::applicationPid())});
    ionice.waitForFinished(kPatienceMs);
    return QByteArray::number(::getpriority(PRIO_PROCESS, 0)) + " " +
           ionice.readAllStandardOutput().trimmed();
  }
};

QTEST_GUILESS_MAIN(ExternalToolTest)
#include "ExternalToolTest.moc"
