// SPDX-License-Identifier: GPL-3.0-or-later
// The screen stays awake while a video plays, through a fake desktop portal, a fake desktop screen
// saver and a fake logind, each on a private bus of the test.
#include <fcntl.h>
#include <unistd.h>

#include <QAction>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusUnixFileDescriptor>
#include <QtTest>
#include <memory>
#include <vector>

#include "app/MainWindow.h"
#include "desktop/ScreenSaverInhibitor.h"
#include "tests/support/DBusRoundTrip.h"
#include "tests/support/Patience.h"
#include "tests/support/PrivateBus.h"
#include "tests/support/TestMedia.h"
#include "tests/support/WindowFixture.h"

namespace {

// The logind name is held for the whole run; the other two are claimed and given up around single
// tests to choose which service the inhibitor finds.
const QString kScreenSaver = "org.freedesktop.ScreenSaver";
const QString kLogind = "org.freedesktop.login1";
const QString kPortal = "org.freedesktop.portal.Desktop";
// Of the clip's own time: long enough for any late report of the engine to have come.
constexpr qint64 kPlayOnMs = 1000;

}  // namespace

// The desktop's screen saver. libVLC asks it too, under its own name; only Kinorama's calls count.
class FakeScreenSaver : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")

 public:
  QList<uint> inhibited;  // cookies handed to Kinorama, in order
  QList<uint> released;
  QStringList reasons;
  bool holdAnswers = false;  // a slow desktop: Kinorama's requests wait for AnswerHeld()

  // Sends the answers kept back by Inhibit(), each with the cookie already recorded for it, and
  // empties the list so that none is answered twice.
  void AnswerHeld(QDBusConnection desktop) {
    for (const auto& [request, cookie] : std::as_const(held_)) desktop.send(request.createReply(cookie));
    held_.clear();
  }

 public slots:
  // Every caller gets a cookie of its own, but only Kinorama's are recorded. The cookie is listed
  // before the answer goes out, so a test can see that a request has arrived while its answer is
  // still held.
  uint Inhibit(const QString& application, const QString& reason) {
    const uint cookie = ++lastCookie_;
    if (application != "Kinorama") return cookie;
    inhibited << cookie;
    reasons << reason;
    if (holdAnswers) {
      // Qt then ignores the returned value and sends nothing; the copied message is what the later
      // reply is made from.
      setDelayedReply(true);
      held_.append(std::pair(message(), cookie));
    }
    return cookie;
  }
  // A cookie given back twice is listed twice, so comparing released with inhibited also catches a
  // double release.
  void UnInhibit(uint cookie) {
    if (inhibited.contains(cookie)) released << cookie;
  }

 private:
  uint lastCookie_ = 0;
  QList<std::pair<QDBusMessage, uint>> held_;
};

// One inhibition the portal granted: closing the request ends it.
class FakePortalRequest : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Request")

 public:
  bool closed = false;

 public slots:
  // Only notes the call; the object stays alive so that the test can still read the flag.
  void Close() { closed = true; }
};

// The desktop portal's Inhibit, which answers with the path of a request object of its own.
class FakePortal : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Inhibit")

 public:
  explicit FakePortal(QDBusConnection desktop) : desktop_(std::move(desktop)) {}

  QStringList requests;  // window, flags and reason of each
  // Held by pointer, so the registered objects keep their addresses when the vector grows.
  std::vector<std::unique_ptr<FakePortalRequest>> granted;

 public slots:
  // An empty window name with flags 8 is recorded as "|8|reason". The request object is registered
  // before its path is returned, so a Close() sent right after the answer finds it.
  QDBusObjectPath Inhibit(const QString& window, uint flags, const QVariantMap& options) {
    requests << QStringList{window, QString::number(flags), options.value("reason").toString()}.join('|');
    const QString path = QString("/org/freedesktop/portal/desktop/request/kinorama/%1").arg(++lastRequest_);
    granted.push_back(std::make_unique<FakePortalRequest>());
    desktop_.registerObject(path, granted.back().get(), QDBusConnection::ExportAllSlots);
    return QDBusObjectPath(path);
  }

 private:
  QDBusConnection desktop_;
  int lastRequest_ = 0;
};

// logind's manager: the lock is the write end of a pipe, released when every copy is closed.
class FakeLogind : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")

 public:
  ~FakeLogind() override { CloseReadEnd(); }

  QStringList requests;

  // Reading gives 0 only once no write end is open any more. While the lock is held the
  // non-blocking read fails with -1, and before any lock was given there is no read end, so both
  // count as not released.
  bool LockReleased() const {
    char byte;
    return readEnd_ >= 0 && ::read(readEnd_, &byte, 1) == 0;
  }
  // Can be called repeatedly: -1 marks that nothing is open.
  void CloseReadEnd() {
    if (readEnd_ >= 0) ::close(readEnd_);
    readEnd_ = -1;
  }

 public slots:
  QDBusUnixFileDescriptor Inhibit(const QString& what, const QString& who, const QString& why,
                                  const QString& mode) {
    requests << QStringList{what, who, why, mode}.join('|');
    int ends[2];
    if (::pipe2(ends, O_NONBLOCK | O_CLOEXEC) != 0) return {};
    CloseReadEnd();
    readEnd_ = ends[0];
    // The descriptor object holds a duplicate, so the original must be closed here; otherwise this
    // process would keep the pipe open itself and LockReleased() could never become true.
    QDBusUnixFileDescriptor lock(ends[1]);
    ::close(ends[1]);
    return lock;
  }

 private:
  int readEnd_ = -1;
};

// Plays real clips in the main window and checks which of three fake services the inhibitor asks,
// how often, and whether it lets go. The fakes sit on connections of their own, so each call
// really crosses a bus. The order expected is portal, then screen saver, then logind. Tests wait
// for a call to arrive, then use AskTheDesktop() to make sure that no further one is on its way.
class ScreenSaverTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY2(!sessionBus_.Address().isEmpty() && !systemBus_.Address().isEmpty(),
             "dbus-daemon did not start");
    // Set before the shared connections are first asked for below, because Qt reads the addresses
    // when it connects and then keeps the connection.
    qputenv("DBUS_SESSION_BUS_ADDRESS", sessionBus_.Address().toUtf8());
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", systemBus_.Address().toUtf8());
    QVERIFY(QDBusConnection::sessionBus().isConnected());
    QVERIFY(QDBusConnection::systemBus().isConnected());
    QVERIFY(desktop_.registerObject("/org/freedesktop/ScreenSaver", &screenSaver_,
                                    QDBusConnection::ExportAllSlots));
    QVERIFY(system_.registerObject("/org/freedesktop/login1", &logind_, QDBusConnection::ExportAllSlots));
    QVERIFY(desktop_.registerObject("/org/freedesktop/portal/desktop", &portal_,
                                    QDBusConnection::ExportAllSlots));
    QVERIFY(system_.registerService(kLogind));
  }

  void init() {
    // Claimed for each test, since withoutScreenSaverTakesLogindIdleLock() gives the name up.
    QVERIFY(desktop_.registerService(kScreenSaver));
    screenSaver_.inhibited.clear();
    screenSaver_.released.clear();
    screenSaver_.reasons.clear();
    screenSaver_.holdAnswers = false;
    logind_.requests.clear();
    logind_.CloseReadEnd();
    portal_.requests.clear();
    portal_.granted.clear();
    form_ = MakeMainWindow();
    // A looping clip would never end, and the "clip ends" case waits for just that.
    Find<QAction>(*form_, "loopAction")->setChecked(false);
    inhibitor_ = std::make_unique<ScreenSaverInhibitor>(form_->State());
    // As the program wires them.
    connect(form_.get(), &MainWindow::TerminateRequested, inhibitor_.get(), &ScreenSaverInhibitor::Finish);
  }

  void cleanup() {
    // The inhibitor follows the window's state, so it goes first.
    inhibitor_.reset();
    form_.reset();
    desktop_.unregisterService(kPortal);
  }

  void holdsOnceWhileVideoPlays_data() {
    QTest::addColumn<QString>("ending");
    QTest::newRow("clip ends") << "end";
    QTest::newRow("pause") << "pause";
    QTest::newRow("quit") << "quit";
  }
  void holdsOnceWhileVideoPlays() {
    QFETCH(QString, ending);
    Play("clip.mp4");
    QTRY_COMPARE_WITH_TIMEOUT(screenSaver_.inhibited.size(), 1, kPatienceMs);
    QCOMPARE(screenSaver_.reasons, QStringList{"Video wird abgespielt"});
    PlayOnAndAskTheDesktop();
    QCOMPARE(screenSaver_.inhibited.size(), 1);
    QVERIFY(screenSaver_.released.isEmpty());

    if (ending == "pause") form_->Controller().TogglePlayPause();
    if (ending == "quit") Find<QAction>(*form_, "quitAction")->trigger();
    // Equal lists mean that the very cookie handed out came back, and only once. In the "end" case
    // nothing is triggered; the clip simply runs out.
    QTRY_COMPARE_WITH_TIMEOUT(screenSaver_.released, screenSaver_.inhibited, kPatienceMs);
    // A quit leaves the engine as it is; the inhibitor no longer follows it then.
    if (ending != "quit") {
      QTRY_VERIFY_WITH_TIMEOUT(form_->Engine().State() != EngineState::Playing, kPatienceMs);
    }
    AskTheDesktop();
    QCOMPARE(screenSaver_.inhibited.size(), 1);
    QCOMPARE(screenSaver_.released.size(), 1);
  }

  void resumeHoldsAgain() {
    Play("clip.mp4");
    QTRY_COMPARE_WITH_TIMEOUT(screenSaver_.inhibited.size(), 1, kPatienceMs);
    form_->Controller().TogglePlayPause();
    QTRY_COMPARE_WITH_TIMEOUT(screenSaver_.released.size(), 1, kPatienceMs);
    form_->Controller().TogglePlayPause();
    QTRY_COMPARE_WITH_TIMEOUT(screenSaver_.inhibited.size(), 2, kPatienceMs);
    inhibitor_.reset();
    QTRY_COMPARE_WITH_TIMEOUT(screenSaver_.released, screenSaver_.inhibited, kPatienceMs);
  }

  // The inhibitor is already gone when the cookie reaches the program, yet the cookie must still
  // be given back, or the screen would stay awake.
  void grantArrivingAfterQuitIsReturned() {
    screenSaver_.holdAnswers = true;
    Play("clip.mp4");
    QTRY_COMPARE_WITH_TIMEOUT(screenSaver_.inhibited.size(), 1, kPatienceMs);
    inhibitor_.reset();
    screenSaver_.AnswerHeld(desktop_);
    QTRY_COMPARE_WITH_TIMEOUT(screenSaver_.released, screenSaver_.inhibited, kPatienceMs);
  }

  void audioAloneHoldsNothing() {
    Play("audio.ogg");
    PlayOnAndAskTheDesktop();
    QVERIFY(screenSaver_.inhibited.isEmpty());
    QVERIFY(logind_.requests.isEmpty());
  }

  void withoutScreenSaverTakesLogindIdleLock() {
    QVERIFY(desktop_.unregisterService(kScreenSaver));
    Play("clip.mp4");
    // The fields are what, who, why and mode, in logind's order.
    QTRY_COMPARE_WITH_TIMEOUT(logind_.requests, QStringList{"idle|Kinorama|Video wird abgespielt|block"},
                              kPatienceMs);
    PlayOnAndAskTheDesktop();
    QVERIFY(!logind_.LockReleased());
    form_->Controller().TogglePlayPause();
    QTRY_VERIFY_WITH_TIMEOUT(logind_.LockReleased(), kPatienceMs);
    QCOMPARE(logind_.requests.size(), 1);
    QVERIFY(screenSaver_.inhibited.isEmpty());
  }

  void portalComesFirst() {
    QVERIFY(desktop_.registerService(kPortal));
    Play("clip.mp4");
    QTRY_COMPARE_WITH_TIMEOUT(portal_.requests, QStringList{"|8|Video wird abgespielt"}, kPatienceMs);
    PlayOnAndAskTheDesktop();
    QVERIFY(!portal_.granted.front()->closed);
    form_->Controller().TogglePlayPause();
    QTRY_VERIFY_WITH_TIMEOUT(portal_.granted.front()->closed, kPatienceMs);
    QCOMPARE(portal_.requests.size(), 1);
    QVERIFY(screenSaver_.inhibited.isEmpty());
    QVERIFY(logind_.requests.isEmpty());
  }

  void withoutSessionBusAsksNobody() {
    const QDBusConnection noBus = QDBusConnection::connectToBus("unix:path=/nonexistent/bus", "no-bus");
    QVERIFY(!noBus.isConnected());
    // The system bus still works here, so the empty logind list shows that a missing session bus
    // does not lead to the idle lock instead.
    inhibitor_ = std::make_unique<ScreenSaverInhibitor>(form_->State(), noBus, QDBusConnection::systemBus());
    Play("clip.mp4");
    PlayOnAndAskTheDesktop();
    form_->Controller().TogglePlayPause();
    QTRY_COMPARE_WITH_TIMEOUT(form_->Engine().State(), EngineState::Paused, kPatienceMs);
    inhibitor_.reset();
    QVERIFY(screenSaver_.inhibited.isEmpty());
    QVERIFY(logind_.requests.isEmpty());
  }

 private:
  void Play(const QString& clip) {
    TestMedia::DropFiles(form_.get(), {TestMedia::Path(clip)});
    QTRY_COMPARE_WITH_TIMEOUT(form_->Engine().State(), EngineState::Playing, kPatienceMs);
  }

  // The engine has played on from where it stands now (or to the clip's end), and what it reported
  // meanwhile has reached the inhibitor and the desktop: time enough to ask again or to let go.
  void PlayOnAndAskTheDesktop() {
    // Measured from the present time: from 300 ms it waits for 1300 ms, or for the end if the clip
    // is shorter.
    const qint64 from = form_->State().TimeMs();
    QTRY_VERIFY_WITH_TIMEOUT(
        form_->State().TimeMs() >= from + kPlayOnMs || form_->Engine().State() == EngineState::Ended,
        kPatienceMs);
    AskTheDesktop();
  }

  // Answered on both buses: whatever Kinorama sent before has arrived.
  void AskTheDesktop() {
    // A bus keeps the order of messages between two connections, so the round trip has to run from
    // the program's shared connection to the one the fake is registered on.
    QVERIFY(DBusRoundTrip::Completed(QDBusConnection::sessionBus(), desktop_.baseService()));
    QVERIFY(DBusRoundTrip::Completed(QDBusConnection::systemBus(), system_.baseService()));
  }

  PrivateBus sessionBus_;
  PrivateBus systemBus_;
  // The buses are declared first because their addresses are needed here, and portal_ in turn
  // copies desktop_.
  QDBusConnection desktop_ = QDBusConnection::connectToBus(sessionBus_.Address(), "desktop");
  QDBusConnection system_ = QDBusConnection::connectToBus(systemBus_.Address(), "fake-system");
  FakeScreenSaver screenSaver_;
  FakeLogind logind_;
  FakePortal portal_{desktop_};
  std::unique_ptr<MainWindow> form_;
  std::unique_ptr<ScreenSaverInhibitor> inhibitor_;
};

QTEST_MAIN(ScreenSaverTest)
#include "ScreenSaverTest.moc"
