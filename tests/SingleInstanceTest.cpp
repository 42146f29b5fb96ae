// SPDX-License-Identifier: GPL-3.0-or-later
// The built program opened again and again, as a file manager does with one launch per file, on a
// private session bus: a launch with a file hands it to the player that runs and ends; only
// "--new-instance" starts a second player.
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <memory>
#include <vector>

#include "tests/support/ClipNamedInBytes.h"
#include "tests/support/Patience.h"
#include "tests/support/PrivateBus.h"
#include "tests/support/StartupMessages.h"
#include "tests/support/TestMedia.h"

namespace {

const QString kBusName = "org.mpris.MediaPlayer2.kinorama";
// The shell gives the player a name that is not UTF-8, which QProcess cannot pass.
const QString kNameNoUtf8Launch = R"sh(exec "$KINORAMA_BINARY" "$(printf 'bad\377\376.mp4')")sh";

// How a launch is made.
struct How {
  QString folder = qEnvironmentVariable("KINORAMA_TEST_MEDIA");
  QString executable = qEnvironmentVariable("KINORAMA_BINARY");
  QString startupId;  // as a desktop's launcher gives it
};

}  // namespace

// The files each player starts, in their order, from what it announces through PropertiesChanged;
// a player of an earlier case may still be heard, so each is known by its connection's name.
class StartRecorder : public QObject {
  Q_OBJECT

 public:
  QStringList UrlsFrom(const QString& sender) const { return urls_.value(sender); }

 public slots:
  void Record(const QString&, const QVariantMap& changed, const QStringList&, const QDBusMessage& message) {
    if (!changed.contains("Metadata")) return;
    const QString url = qdbus_cast<QVariantMap>(changed.value("Metadata")).value("xesam:url").toString();
    QStringList& urls = urls_[message.service()];
    if (!url.isEmpty() && (urls.isEmpty() || urls.last() != url)) urls << url;
  }

 private:
  QHash<QString, QStringList> urls_;
};

class SingleInstanceTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) QSKIP("needs an X server");
    QVERIFY2(!bus_.Address().isEmpty(), "dbus-daemon did not start");
    QVERIFY(client_.isConnected());
    QVERIFY(client_.connect(QString(), "/org/mpris/MediaPlayer2", "org.freedesktop.DBus.Properties",
                            "PropertiesChanged", &starts_,
                            SLOT(Record(QString, QVariantMap, QStringList, QDBusMessage))));
  }

  void cleanup() {
    for (auto& program : programs_) {
      program->kill();
      program->waitForFinished();
    }
    programs_.clear();
    QTRY_VERIFY_WITH_TIMEOUT(!client_.interface()->isServiceRegistered(kBusName).value(), kPatienceMs);
  }

  // A name relative to the folder of the launch, as a file manager may give it.
  void secondLaunchHandsItsFileToTheRunningPlayer() {
    QProcess& first = Launch({});
    QTRY_COMPARE_WITH_TIMEOUT(Status(kBusName), QString("Stopped"), kPatienceMs);
    QProcess& second = Launch({"clip.mp4"});
    QVERIFY(second.waitForFinished(kPatienceMs));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(Status(kBusName), QString("Playing"), kPatienceMs);
    QCOMPARE(Url(kBusName), FileUrl(TestMedia::Path("clip.mp4")));
    QCOMPARE(first.state(), QProcess::Running);
  }

  // The launch's file goes to a minimised player: it comes forward, and the desktop's feedback of
  // that launch (busy pointer, taskbar entry) ends there.
  void handOverRaisesThePlayerAndEndsTheLaunchFeedback() {
    StartupMessages messages;
    QProcess& first = Launch({});
    QTRY_COMPARE_WITH_TIMEOUT(Status(kBusName), QString("Stopped"), kPatienceMs);
    const QByteArray window = Run("xdotool", {"search", "--sync", "--all", "--onlyvisible", "--pid",
                                              QString::number(first.processId()), "--name", "^Kinorama$"});
    Run("xdotool", {"windowminimize", "--sync", window});
    QProcess& second = Launch({"clip.mp4"}, {.startupId = "SingleInstanceTest launch_TIME0"});
    QVERIFY(second.waitForFinished(kPatienceMs));
    QCOMPARE(second.exitCode(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(Run("xdotool", {"getactivewindow"}), window, kPatienceMs);
    QTRY_VERIFY(messages.Received().contains(R"(remove: ID="SingleInstanceTest launch_TIME0")"));
  }

  // Every file of a launch is listed in the order given and the first plays, in a first launch as in
  // one that hands them over in one call: the files play one after another in that order.
  void severalFilesPlayInTheOrderGiven_data() {
    QTest::addColumn<bool>("playerRuns");
    QTest::newRow("first launch") << false;
    QTest::newRow("handed over") << true;
  }
  void severalFilesPlayInTheOrderGiven() {
    QFETCH(bool, playerRuns);
    if (playerRuns) {
      Launch({});
      QTRY_COMPARE_WITH_TIMEOUT(Status(kBusName), QString("Stopped"), kPatienceMs);
    }
    const QStringList files = {"short2.mp4", "short1.mp4", "short3.mp4"};
    QProcess& launch = Launch(files);
    if (playerRuns) {
      QVERIFY(launch.waitForFinished(kPatienceMs));
      QCOMPARE(launch.exitCode(), 0);
    }
    QTRY_VERIFY_WITH_TIMEOUT(client_.interface()->isServiceRegistered(kBusName).value(), kPatienceMs);
    const QString player = client_.interface()->serviceOwner(kBusName).value();
    QTRY_VERIFY_WITH_TIMEOUT(starts_.UrlsFrom(player).size() >= files.size(), 3 * kPatienceMs);
    QStringList expected;
    for (const QString& file : files) expected << FileUrl(TestMedia::Path(file));
    QCOMPARE(starts_.UrlsFrom(player).mid(0, files.size()), expected);
  }

  // A player stopped by the system, or too busy to answer, must not play the file later: the
  // launch has stopped waiting and plays it itself. One file, one player.
  void launchPlaysItselfWhenThePlayerDoesNotAnswer() {
    QProcess& first = Launch({});
    QTRY_COMPARE_WITH_TIMEOUT(Status(kBusName), QString("Stopped"), kPatienceMs);
    ::kill(pid_t(first.processId()), SIGSTOP);
    QProcess& second = Launch({"clip.mp4"});
    QTRY_COMPARE_WITH_TIMEOUT(Status(InstanceName(second)), QString("Playing"), kPatienceMs);
    ::kill(pid_t(first.processId()), SIGCONT);
    // The first player reads the launch's call before this one.
    QCOMPARE(Url(kBusName), QString());
    QCOMPARE(Status(kBusName), QString("Stopped"));
    QCOMPARE(Url(InstanceName(second)), FileUrl(TestMedia::Path("clip.mp4")));
  }

  // With a player running, a launch that names nothing to play says why and ends.
  void launchNamingNothingToPlayEndsAtOnce_data() {
    QTest::addColumn<QString>("argument");
    QTest::newRow("missing file") << "missing.mp4";
    QTest::newRow("folder without media") << emptyFolder_.path();
    QTest::newRow("address") << "http://127.0.0.1:9/clip.mp4";
  }
  void launchNamingNothingToPlayEndsAtOnce() {
    QFETCH(QString, argument);
    Launch({});
    QTRY_COMPARE_WITH_TIMEOUT(Status(kBusName), QString("Stopped"), kPatienceMs);
    QProcess& second = Launch({argument});
    QVERIFY(second.waitForFinished(kPatienceMs));
    QCOMPARE(second.exitCode(), 1);
    QVERIFY(second.readAllStandardError().contains(argument.toUtf8()));
    QCOMPARE(Url(kBusName), QString());
  }

  // Bytes that are no UTF-8 are a name like any other: the first launch plays it, the next one
  // hands it over.
  void nameThatIsNoUtf8PlaysAndIsHandedOver() {
    ClipNamedInBytes clip;
    QVERIFY(clip.IsValid());
    const How throughShell = {.folder = clip.Folder(), .executable = "/bin/sh"};
    Launch({"-c", kNameNoUtf8Launch}, throughShell);
    QTRY_COMPARE_WITH_TIMEOUT(Status(kBusName), QString("Playing"), kPatienceMs);
    QCOMPARE(Url(kBusName), clip.Url());
    QProcess& second = Launch({"-c", kNameNoUtf8Launch}, throughShell);
    QVERIFY(second.waitForFinished(kPatienceMs));
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(Url(kBusName), clip.Url());
  }

  void newInstancePlaysItsFileItself() {
    Launch({});
    QTRY_COMPARE_WITH_TIMEOUT(Status(kBusName), QString("Stopped"), kPatienceMs);
    QProcess& second = Launch({"--new-instance", "clip.mp4"});
    const QString own = InstanceName(second);
    QTRY_COMPARE_WITH_TIMEOUT(Status(own), QString("Playing"), kPatienceMs);
    QCOMPARE(Url(own), FileUrl(TestMedia::Path("clip.mp4")));
    QCOMPARE(Status(kBusName), QString("Stopped"));
  }

  // Several files opened at once: the first launch to claim the player's name plays, the others
  // wait for its window and hand their files over.
  void launchesAtTheSameMomentMakeOnePlayer() {
    for (const char* file : {"short1.mp4", "short2.mp4", "clip.mp4"}) Launch({file});
    QTRY_COMPARE_WITH_TIMEOUT(Running(), 1, kPatienceMs);
    for (auto& program : programs_) {
      if (program->state() == QProcess::NotRunning) QCOMPARE(program->exitCode(), 0);
    }
    QTRY_VERIFY_WITH_TIMEOUT(!Url(kBusName).isEmpty(), kPatienceMs);
  }

 private:
  QProcess& Launch(const QStringList& arguments, const How& how = {}) {
    auto program = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DBUS_SESSION_BUS_ADDRESS", bus_.Address());
    if (!how.startupId.isEmpty()) environment.insert("DESKTOP_STARTUP_ID", how.startupId);
    program->setProcessEnvironment(environment);
    program->setWorkingDirectory(how.folder);
    program->start(how.executable, arguments);
    program->waitForStarted();
    programs_.push_back(std::move(program));
    return *programs_.back();
  }

  static QByteArray Run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(kPatienceMs);
    return process.readAllStandardOutput().trimmed();
  }

  int Running() const {
    return int(std::count_if(programs_.begin(), programs_.end(),
                             [](const auto& program) { return program->state() == QProcess::Running; }));
  }

  QVariant Property(const QString& service, const QString& name) {
    QDBusMessage get = QDBusMessage::createMethodCall(service, "/org/mpris/MediaPlayer2",
                                                      "org.freedesktop.DBus.Properties", "Get");
    get << "org.mpris.MediaPlayer2.Player" << name;
    return client_.call(get, QDBus::Block, kPatienceMs).arguments().value(0).value<QDBusVariant>().variant();
  }

  static QString InstanceName(const QProcess& program) {
    return QString("%1.instance%2").arg(kBusName).arg(program.processId());
  }
  static QString FileUrl(const QString& path) {
    return "file://" + QString::fromLatin1(QUrl::toPercentEncoding(path, "/"));
  }

  QString Status(const QString& service) { return Property(service, "PlaybackStatus").toString(); }
  QString Url(const QString& service) {
    return qdbus_cast<QVariantMap>(Property(service, "Metadata")).value("xesam:url").toString();
  }

  StartRecorder starts_;
  QTemporaryDir emptyFolder_;
  PrivateBus bus_;
  QDBusConnection client_ = QDBusConnection::connectToBus(bus_.Address(), "file-manager");
  std::vector<std::unique_ptr<QProcess>> programs_;
};

QTEST_GUILESS_MAIN(SingleInstanceTest)
#include "SingleInstanceTest.moc"
