// SPDX-License-Identifier: GPL-3.0-or-later
// The launcher progress as a dock sees it: Update signals on a session bus of the test's own.
#include <QDBusConnection>
#include <QProcess>
#include <QTimer>
#include <QtTest>

#include "app/TForm1.h"
#include "desktop/LauncherProgress.h"
#include "tests/support/MainWindow.h"
#include "tests/support/TestMedia.h"

namespace {
const QString kApplicationId = "application://io.github.kinorama.kinorama.desktop";
}

class LauncherProgressTest : public QObject {
  Q_OBJECT

 public slots:
  void RecordUpdate(const QString& applicationId, const QVariantMap& properties) {
    QCOMPARE(applicationId, kApplicationId);
    updates_.append(properties);
  }

 private slots:
  void initTestCase() {
    daemon_.start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
    QVERIFY(daemon_.waitForStarted());
    QTRY_VERIFY(daemon_.canReadLine());
    const QString address = QString::fromUtf8(daemon_.readLine()).trimmed();
    // Before the first use of the session bus anywhere in this process.
    qputenv("DBUS_SESSION_BUS_ADDRESS", address.toUtf8());
    QDBusConnection dock = QDBusConnection::connectToBus(address, "dock");
    QVERIFY(dock.isConnected());
    QVERIFY(dock.connect({}, {}, "com.canonical.Unity.LauncherEntry", "Update", this,
                         SLOT(RecordUpdate(QString, QVariantMap))));
  }

  void cleanupTestCase() {
    QDBusConnection::disconnectFromBus("dock");
    daemon_.terminate();
    daemon_.waitForFinished();
  }

  void progressWhilePlayingHiddenAfterStop() {
    const std::unique_ptr<TForm1> window = MakeMainWindow();
    TForm1& form = *window;
    QVERIFY(form.findChild<LauncherProgress*>("TaskbarProgress"));
    TestMedia::DropFiles(&form, {TestMedia::Path("clip.mp4")});
    Find<QTimer>(form, "Timer1")->stop();  // every update below comes from a refresh this test runs
    QTRY_VERIFY_WITH_TIMEOUT(form.Engine().Time() >= 1000, 5000);

    form.Timer1Timer();
    const double expected = double(form.Engine().Time()) / form.Engine().Length();
    QTRY_COMPARE(updates_.size(), 2);
    QCOMPARE(updates_[0], QVariantMap({{"progress-visible", true}}));
    QCOMPARE(updates_[1].keys(), QStringList({"progress"}));
    const double progress = updates_[1].value("progress").toDouble();
    QVERIFY2(qAbs(progress - expected) < 0.06 && progress > 0.15 && progress < 0.6,
             qPrintable(QString("progress %1, engine %2").arg(progress).arg(expected)));

    updates_.clear();
    form.Engine().Stop();
    QTRY_COMPARE(updates_.size(), 1);
    QCOMPARE(updates_[0], QVariantMap({{"progress-visible", false}}));
    form.Timer1Timer();  // nothing plays: the progress stays hidden
    QTest::qWait(300);
    QCOMPARE(updates_.size(), 1);
  }

  // A paused player's refreshes change nothing, so the dock hears nothing.
  void pausedPlayerSendsNothing() {
    const std::unique_ptr<TForm1> window = MakeMainWindow();
    TForm1& form = *window;
    TestMedia::DropFiles(&form, {TestMedia::Path("long.mp4")});
    QTRY_VERIFY_WITH_TIMEOUT(form.Engine().Time() >= 500, 5000);
    form.TogglePlayPause();
    QTRY_COMPARE(form.Engine().State(), EngineState::Paused);
    form.Timer1Timer();
    QTRY_VERIFY(!updates_.isEmpty());
    QTest::qWait(300);
    updates_.clear();
    form.Timer1Timer();
    form.Timer1Timer();
    QTest::qWait(300);
    QVERIFY2(updates_.isEmpty(), qPrintable(QString::number(updates_.size())));
  }

 private:
  QProcess daemon_;
  QList<QVariantMap> updates_;
};

QTEST_MAIN(LauncherProgressTest)
#include "LauncherProgressTest.moc"
