// The after-playback actions against a fake logind on a private bus that stands in for the system bus.
#include <QAction>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QMenu>
#include <QMutex>
#include <QProcess>
#include <QThread>
#include <QtTest>

#include "app/TForm1.h"
#include "playback/TPasLibVlcPlayer.h"
#include "playlist/TForm2.h"
#include "tests/support/FakeEngine.h"

namespace {

const QString kLogindService = "org.freedesktop.login1";
const QString kLogindPath = "/org/freedesktop/login1";

QString RowPath(int row) { return QString("/media/film%1.mp4").arg(row); }

}  // namespace

// Records the manager calls it receives. It lives on its own thread, because the program's call
// blocks the GUI thread until the answer comes.
class FakeLogindManager : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")

 public:
  QStringList Calls() {
    QMutexLocker lock(&mutex_);
    return calls_;
  }
  void Clear() {
    QMutexLocker lock(&mutex_);
    calls_.clear();
  }

 public slots:
  void Hibernate(bool interactive) { Record("Hibernate", interactive); }
  void PowerOff(bool interactive) { Record("PowerOff", interactive); }

 private:
  void Record(const QString& method, bool interactive) {
    QMutexLocker lock(&mutex_);
    calls_.append(QString("%1(%2)").arg(method, interactive ? "true" : "false"));
  }

  QMutex mutex_;
  QStringList calls_;
};

class PowerActionsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    bus_.start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
    QVERIFY(bus_.waitForStarted());
    QVERIFY(bus_.waitForReadyRead(5000));
    const QByteArray address = bus_.readLine().trimmed();
    QVERIFY(!address.isEmpty());
    // Must happen before anything in this process opens the system bus.
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", address);

    logind_ = QDBusConnection::connectToBus(QString::fromUtf8(address), "fake-logind");
    QVERIFY(logind_.isConnected());
    managerThread_.start();
    manager_.moveToThread(&managerThread_);
    QVERIFY(logind_.registerObject(kLogindPath, &manager_, QDBusConnection::ExportAllSlots));
    QVERIFY(logind_.registerService(kLogindService));

    // The program's system bus is the private one: the service it sees belongs to the fake.
    QDBusConnectionInterface* system = QDBusConnection::systemBus().interface();
    QVERIFY(system);
    QCOMPARE(system->serviceOwner(kLogindService).value(), logind_.baseService());
  }

  void cleanupTestCase() {
    logind_.unregisterObject(kLogindPath);
    QDBusConnection::disconnectFromBus("fake-logind");
    managerThread_.quit();
    managerThread_.wait();
    bus_.terminate();
    bus_.waitForFinished();
  }

  void afterPlaybackAction_data() {
    QTest::addColumn<QString>("checkedItem");  // "" = none
    QTest::addColumn<int>("endedRow");         // of three rows
    QTest::addColumn<bool>("loop");
    QTest::addColumn<bool>("logindPresent");
    QTest::addColumn<QStringList>("logindCalls");
    QTest::addColumn<bool>("quits");
    QTest::addColumn<int>("startedRow");  // -1: nothing starts
    const QStringList none;
    QTest::newRow("none checked") << "" << 2 << false << true << none << false << -1;
    QTest::newRow("Programm Beenden") << "Programm Beenden" << 2 << false << true << none << true << -1;
    QTest::newRow("PC Standby-Modus")
        << "PC Standby-Modus" << 2 << false << true << QStringList{"Hibernate(false)"} << true << -1;
    QTest::newRow("PC Runterfahren") << "PC Runterfahren" << 2 << false << true
                                     << QStringList{"PowerOff(false)"} << true << -1;
    QTest::newRow("Standby, no logind on the bus")
        << "PC Standby-Modus" << 2 << false << false << none << true << -1;
    QTest::newRow("Runterfahren, no logind on the bus")
        << "PC Runterfahren" << 2 << false << false << none << true << -1;
    QTest::newRow("Beenden, not the last row")
        << "Programm Beenden" << 0 << false << true << none << false << 1;
    QTest::newRow("Standby, not the last row")
        << "PC Standby-Modus" << 1 << true << true << none << false << 2;
    QTest::newRow("Runterfahren, not the last row")
        << "PC Runterfahren" << 1 << false << true << none << false << 2;
    QTest::newRow("Beenden while looping") << "Programm Beenden" << 2 << true << true << none << true << 0;
    QTest::newRow("Runterfahren while looping")
        << "PC Runterfahren" << 2 << true << true << QStringList{"PowerOff(false)"} << true << 0;
  }

  void afterPlaybackAction() {
    QFETCH(QString, checkedItem);
    QFETCH(int, endedRow);
    QFETCH(bool, loop);
    QFETCH(bool, logindPresent);
    QFETCH(QStringList, logindCalls);
    QFETCH(bool, quits);
    QFETCH(int, startedRow);
    manager_.Clear();
    if (!logindPresent) QVERIFY(logind_.unregisterService(kLogindService));
    auto engine = std::make_shared<FakeEngine::Data>();
    // No power actions handed in: the window asks logind itself, which here is the fake.
    TForm1 form(TForm1::Setup{.engine = std::make_unique<FakeEngine>(engine), .arguments = QStringList()});
    PlaylistRows& rows = form.Form2->Rows();
    for (int row = 0; row < 3; ++row) rows.Append(RowPath(row), PlaylistRows::kNoImage);
    rows.SetImageIndex(endedRow, PlaylistRows::kNowPlaying);
    if (form.MenuLoop->isChecked() != loop) form.MenuLoop->trigger();
    for (QAction* item : form.MenuItem3->actions()) {
      if (item->text() == checkedItem) item->trigger();
    }
    QStringList callsWhenQuitting;
    int quitRequests = 0;
    connect(&form, &TForm1::TerminateRequested, this, [&] {
      callsWhenQuitting = manager_.Calls();
      ++quitRequests;
    });

    QSignalSpy ended(form.PasLibVlcPlayer1, &TPasLibVlcPlayer::MediaPlayerEndReached);
    engine->sink(EngineEvent::EndReached, 0);
    QVERIFY(ended.wait(5000));
    if (!logindPresent) QVERIFY(logind_.registerService(kLogindService));

    QCOMPARE(manager_.Calls(), logindCalls);
    QCOMPARE(quitRequests, quits ? 1 : 0);
    QCOMPARE(callsWhenQuitting, logindCalls);
    QCOMPARE(rows.FirstMarked(), startedRow);
    const QStringList plays =
        startedRow < 0 ? QStringList() : QStringList{QString("Play(%1)").arg(RowPath(startedRow))};
    QCOMPARE(engine->calls, plays);
  }

 private:
  QProcess bus_;
  QDBusConnection logind_{QString()};
  QThread managerThread_;
  FakeLogindManager manager_;
};

QTEST_MAIN(PowerActionsTest)
#include "PowerActionsTest.moc"
