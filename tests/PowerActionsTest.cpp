// SPDX-License-Identifier: GPL-3.0-or-later
// The after-playback actions against a fake logind on a private bus that stands in for the system bus.
#include <QAction>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QMenu>
#include <QMutex>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include "app/MainWindow.h"
#include "platform/LogindPowerActions.h"
#include "playlist/PlaylistWindow.h"
#include "tests/support/DBusRoundTrip.h"
#include "tests/support/FakeEngine.h"
#include "tests/support/Patience.h"
#include "tests/support/WindowFixture.h"
#include "widgets/VideoView.h"

namespace {

const QString kLogindService = "org.freedesktop.login1";
const QString kLogindPath = "/org/freedesktop/login1";
const QString kFakeConnection = "fake-logind";
const QString kRefusal = "org.freedesktop.DBus.Error.AccessDenied";

QString RowPath(int row) { return QString("/media/film%1.mp4").arg(row); }

}  // namespace

// Records the manager calls it receives and answers at once, or holds the answer back until the
// test releases it, as logind does while polkit asks the user. It lives on its own thread, so that
// a program that waited for the answer on the GUI thread would show it.
class FakeLogindManager : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")

 public:
  QStringList Calls() {
    QMutexLocker lock(&mutex_);
    return calls_;
  }
  void Reset(bool holdAnswers) {
    QMutexLocker lock(&mutex_);
    calls_.clear();
    holdAnswers_ = holdAnswers;
  }
  // An empty error name answers with success.
  void ReleaseAnswer(const QString& errorName = {}, const QString& errorMessage = {}) {
    QMutexLocker lock(&mutex_);
    const QDBusMessage answer =
        errorName.isEmpty() ? held_.createReply() : held_.createErrorReply(errorName, errorMessage);
    QVERIFY(QDBusConnection(kFakeConnection).send(answer));
  }

 public slots:
  void Hibernate(bool interactive, const QDBusMessage& call) { Record("Hibernate", interactive, call); }
  void PowerOff(bool interactive, const QDBusMessage& call) { Record("PowerOff", interactive, call); }

 private:
  void Record(const QString& method, bool interactive, const QDBusMessage& call) {
    QMutexLocker lock(&mutex_);
    calls_.append(QString("%1(%2)").arg(method, interactive ? "true" : "false"));
    if (!holdAnswers_) return;
    call.setDelayedReply(true);
    held_ = call;
  }

  QMutex mutex_;
  QStringList calls_;
  bool holdAnswers_ = false;
  QDBusMessage held_;
};

class PowerActionsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    bus_.start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
    QVERIFY(bus_.waitForStarted());
    QVERIFY(bus_.waitForReadyRead(kPatienceMs));
    const QByteArray address = bus_.readLine().trimmed();
    QVERIFY(!address.isEmpty());
    // Must happen before anything in this process opens the system bus.
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", address);

    logind_ = QDBusConnection::connectToBus(QString::fromUtf8(address), kFakeConnection);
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
    QDBusConnection::disconnectFromBus(kFakeConnection);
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
        << "PC Standby-Modus" << 2 << false << true << QStringList{"Hibernate(true)"} << true << -1;
    QTest::newRow("PC Runterfahren") << "PC Runterfahren" << 2 << false << true
                                     << QStringList{"PowerOff(true)"} << true << -1;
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
        << "PC Runterfahren" << 2 << true << true << QStringList{"PowerOff(true)"} << true << 0;
  }

  void afterPlaybackAction() {
    QFETCH(QString, checkedItem);
    QFETCH(int, endedRow);
    QFETCH(bool, loop);
    QFETCH(bool, logindPresent);
    QFETCH(QStringList, logindCalls);
    QFETCH(bool, quits);
    QFETCH(int, startedRow);
    manager_.Reset(false);
    if (!logindPresent) {
      QVERIFY(logind_.unregisterService(kLogindService));
      QTest::ignoreMessage(
          QtWarningMsg,
          QRegularExpression("^logind \\w+ failed: org.freedesktop.DBus.Error.ServiceUnknown: "));
    }
    auto engine = std::make_shared<FakeEngine::Data>();
    auto form = ShowFormWithLogind(engine, 3, endedRow, loop, checkedItem);
    QStringList callsWhenQuitting;
    int quitRequests = 0;
    connect(form.get(), &MainWindow::TerminateRequested, this, [&] {
      callsWhenQuitting = manager_.Calls();
      ++quitRequests;
    });

    EndOfMedia(*form, *engine);
    QTRY_COMPARE_WITH_TIMEOUT(quitRequests, quits ? 1 : 0, kPatienceMs);
    if (!logindPresent) QVERIFY(logind_.registerService(kLogindService));

    QCOMPARE(manager_.Calls(), logindCalls);
    QCOMPARE(callsWhenQuitting, logindCalls);
    PlaylistModel& rows = FindPlaylistWindow()->Rows();
    QCOMPARE(rows.FirstMarked(), startedRow);
    const QStringList plays =
        startedRow < 0 ? QStringList() : QStringList{QString("Play(%1)").arg(RowPath(startedRow))};
    QCOMPARE(engine->calls, plays);
  }

  void lateAnswer_data() {
    QTest::addColumn<QString>("checkedItem");
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("errorName");  // "": logind grants the action
    QTest::addColumn<QString>("logged");
    QTest::newRow("granted") << "PC Standby-Modus"
                             << "Hibernate(true)"
                             << ""
                             << "";
    QTest::newRow("refused") << "PC Runterfahren"
                             << "PowerOff(true)" << kRefusal
                             << "logind PowerOff failed: " + kRefusal + ": Anmeldung abgebrochen";
  }

  // While logind waits for the user, the window goes on: its timers fire, the looping list plays on
  // without asking again, and the window quits only once the answer has come, whatever it says.
  void lateAnswer() {
    QFETCH(QString, checkedItem);
    QFETCH(QString, call);
    QFETCH(QString, errorName);
    QFETCH(QString, logged);
    manager_.Reset(true);
    auto engine = std::make_shared<FakeEngine::Data>();
    auto form = ShowFormWithLogind(engine, 1, 0, true, checkedItem);
    QSignalSpy quit(form.get(), &MainWindow::TerminateRequested);
    int ticks = 0;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, this, [&] { ++ticks; });
    ticker.start(20);

    EndOfMedia(*form, *engine);
    QTRY_COMPARE_WITH_TIMEOUT(manager_.Calls(), QStringList{call}, kPatienceMs);
    const int ticksAtCall = ticks;
    QTRY_VERIFY_WITH_TIMEOUT(ticks >= ticksAtCall + 10, kPatienceMs);
    EndOfMedia(*form, *engine);
    QTRY_VERIFY_WITH_TIMEOUT(ticks >= ticksAtCall + 20, kPatienceMs);
    QCOMPARE(manager_.Calls(), QStringList{call});
    QVERIFY(quit.isEmpty());

    if (!logged.isEmpty()) QTest::ignoreMessage(QtWarningMsg, qPrintable(logged));
    manager_.ReleaseAnswer(errorName, "Anmeldung abgebrochen");
    QVERIFY(quit.wait(kPatienceMs));
    QCOMPARE(quit.count(), 1);
  }

  // Past its time limit the call gives up with the bus's own error, and the program quits.
  void noAnswerWithinTheLimit() {
    manager_.Reset(true);
    LogindPowerActions power(std::chrono::milliseconds(200));
    int answers = 0;
    QTest::ignoreMessage(
        QtWarningMsg, QRegularExpression("^logind Hibernate failed: org.freedesktop.DBus.Error.NoReply: "));

    power.Hibernate([&] { ++answers; });

    QCOMPARE(answers, 0);
    QTRY_COMPARE_WITH_TIMEOUT(answers, 1, kPatienceMs);
    manager_.ReleaseAnswer();
    QVERIFY(LateAnswerArrived());
    QCOMPARE(answers, 1);
  }

  // A window closed while logind still waits is never called back.
  void answerAfterTheActionsAreGone() {
    manager_.Reset(true);
    int answers = 0;
    {
      LogindPowerActions power;
      power.PowerOff([&] { ++answers; });
      QTRY_COMPARE_WITH_TIMEOUT(manager_.Calls(), QStringList{"PowerOff(true)"}, kPatienceMs);
    }
    manager_.ReleaseAnswer();
    QVERIFY(LateAnswerArrived());
    QCOMPARE(answers, 0);
  }

 private:
  // The fake sent its answer before it answered a ping that the program's bus sent afterwards.
  bool LateAnswerArrived() {
    return DBusRoundTrip::Completed(QDBusConnection::systemBus(), logind_.baseService());
  }

  // No power actions handed in: the window asks logind itself, which here is the fake.
  std::unique_ptr<MainWindow> ShowFormWithLogind(std::shared_ptr<FakeEngine::Data> engine, int rowCount,
                                                 int markedRow, bool loop, const QString& checkedItem) {
    auto form = MakeMainWindow({.engine = std::make_unique<FakeEngine>(engine), .show = false});
    PlaylistModel& rows = FindPlaylistWindow()->Rows();
    for (int row = 0; row < rowCount; ++row) rows.Append(RowPath(row));
    rows.MarkOnly(markedRow);
    if (Find<QAction>(*form, "loopAction")->isChecked() != loop)
      Find<QAction>(*form, "loopAction")->trigger();
    for (QAction* item : Find<QMenu>(*form, "afterPlaybackMenu")->actions()) {
      if (item->text() == checkedItem) item->trigger();
    }
    return form;
  }

  // A file that played, then ended; the engine hands its events over on the window's thread.
  static void EndOfMedia(MainWindow& form, FakeEngine::Data& engine) {
    QSignalSpy ended(&form.Controller(), &PlaybackController::EndReached);
    engine.sink(EngineEvent::TimeChanged, 900);
    engine.sink(EngineEvent::EndReached, 0);
    QCOMPARE(ended.count(), 1);
  }

  QProcess bus_;
  QDBusConnection logind_{QString()};
  QThread managerThread_;
  FakeLogindManager manager_;
};

QTEST_MAIN(PowerActionsTest)
#include "PowerActionsTest.moc"
