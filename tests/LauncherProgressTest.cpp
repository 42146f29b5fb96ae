// SPDX-License-Identifier: GPL-3.0-or-later
// The launcher progress as a dock sees it: Update signals on a session bus of the test's own.
#include <QDBusConnection>
#include <QDBusMessage>
#include <QProcess>
#include <QTimer>
#include <QtTest>

#include "app/MainWindow.h"
#include "desktop/LauncherProgress.h"
#include "tests/support/Patience.h"
#include "tests/support/TestMedia.h"
#include "tests/support/WindowFixture.h"

namespace {
const QString kApplicationId = "application://io.github.kinorama.kinorama.desktop";
const QString kMarkerInterface = "org.kinorama.Test";
}  // namespace

class LauncherProgressTest : public QObject {
  Q_OBJECT

 public slots:
  void RecordUpdate(const QString& applicationId, const QVariantMap& properties) {
    QCOMPARE(applicationId, kApplicationId);
    updates_.append(properties);
  }
  void RecordMarker() { ++markersHeard_; }

 private slots:
  void initTestCase() {
    daemon_.start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
    QVERIFY(daemon_.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(daemon_.canReadLine(), kPatienceMs);
    const QString address = QString::fromUtf8(daemon_.readLine()).trimmed();
    // Before the first use of the session bus anywhere in this process.
    qputenv("DBUS_SESSION_BUS_ADDRESS", address.toUtf8());
    QDBusConnection dock = QDBusConnection::connectToBus(address, "dock");
    QVERIFY(dock.isConnected());
    QVERIFY(dock.connect({}, {}, "com.canonical.Unity.LauncherEntry", "Update", this,
                         SLOT(RecordUpdate(QString, QVariantMap))));
    QVERIFY(dock.connect({}, {}, kMarkerInterface, "Marker", this, SLOT(RecordMarker())));
  }

  void cleanupTestCase() {
    QDBusConnection::disconnectFromBus("dock");
    daemon_.terminate();
    daemon_.waitForFinished();
  }

  // The engine's clock alone moves the progress; the stop hides it, and nothing brings it back.
  void progressWhilePlayingHiddenAfterStop() {
    const std::unique_ptr<MainWindow> window = MakeMainWindow();
    MainWindow& form = *window;
    QVERIFY(form.findChild<LauncherProgress*>("launcherProgress"));
    TestMedia::DropFiles(&form, {TestMedia::Path("clip.mp4")});
    QTRY_VERIFY_WITH_TIMEOUT(updates_.size() >= 4, kPatienceMs);
    QCOMPARE(updates_[0], QVariantMap({{"progress-visible", true}}));
    double before = 0;
    for (const QVariantMap& update : updates_.mid(1)) {
      QCOMPARE(update.keys(), QStringList({"progress"}));
      const double progress = update.value("progress").toDouble();
      QVERIFY2(progress > before && progress < 1,
               qPrintable(QString("%1 after %2").arg(progress).arg(before)));
      before = progress;
    }

    form.Engine().Stop();
    const QVariantMap hidden = {{"progress-visible", false}};
    QTRY_VERIFY_WITH_TIMEOUT(!updates_.isEmpty() && updates_.last() == hidden, kPatienceMs);
    const qsizetype afterStop = updates_.size();
    WaitForUpdatesSent();
    QCOMPARE(updates_.size(), afterStop);
  }

 private:
  // Signals from one connection arrive in the order they were sent, so once a marker sent on the
  // player's connection after the refreshes has arrived, so has every update they sent.
  void WaitForUpdatesSent() {
    QDBusConnection::sessionBus().send(QDBusMessage::createSignal("/", kMarkerInterface, "Marker"));
    const int sent = ++markersSent_;
    QTRY_COMPARE_WITH_TIMEOUT(markersHeard_, sent, kPatienceMs);
  }

  QProcess daemon_;
  QList<QVariantMap> updates_;
  int markersSent_ = 0;
  int markersHeard_ = 0;
};

QTEST_MAIN(LauncherProgressTest)
#include "LauncherProgressTest.moc"
