// SPDX-License-Identifier: GPL-3.0-or-later
// The built program opened again and again, as a file manager does with one launch per file, on a
// private session bus: a launch with a file hands it to the player that runs and ends; only
// "--new-instance" starts a second player.
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QProcess>
#include <QtTest>
#include <memory>
#include <vector>

#include "tests/support/Patience.h"
#include "tests/support/PrivateBus.h"
#include "tests/support/TestMedia.h"

namespace {

const QString kBusName = "org.mpris.MediaPlayer2.kinorama";

}  // namespace

class SingleInstanceTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) QSKIP("needs an X server");
    QVERIFY2(!bus_.Address().isEmpty(), "dbus-daemon did not start");
    QVERIFY(client_.isConnected());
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
    QCOMPARE(Url(kBusName), QUrl::fromLocalFile(TestMedia::Path("clip.mp4")));
    QCOMPARE(first.state(), QProcess::Running);
  }

  void newInstancePlaysItsFileItself() {
    Launch({});
    QTRY_COMPARE_WITH_TIMEOUT(Status(kBusName), QString("Stopped"), kPatienceMs);
    QProcess& second = Launch({"--new-instance", "clip.mp4"});
    const QString own = QString("%1.instance%2").arg(kBusName).arg(second.processId());
    QTRY_COMPARE_WITH_TIMEOUT(Status(own), QString("Playing"), kPatienceMs);
    QCOMPARE(Url(own), QUrl::fromLocalFile(TestMedia::Path("clip.mp4")));
    QCOMPARE(Status(kBusName), QString("Stopped"));
  }

  // Several files opened at once: the first launch to claim the player's name plays, the others
  // wait for its window and hand their files over.
  void launchesAtTheSameMomentMakeOnePlayer() {
    for (const QString& file : {"short1.mp4", "short2.mp4", "clip.mp4"}) Launch({file});
    QTRY_COMPARE_WITH_TIMEOUT(Running(), 1, kPatienceMs);
    for (auto& program : programs_) {
      if (program->state() == QProcess::NotRunning) QCOMPARE(program->exitCode(), 0);
    }
    QTRY_VERIFY_WITH_TIMEOUT(!Url(kBusName).isEmpty(), kPatienceMs);
  }

 private:
  QProcess& Launch(const QStringList& arguments) {
    auto program = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DBUS_SESSION_BUS_ADDRESS", bus_.Address());
    program->setProcessEnvironment(environment);
    program->setWorkingDirectory(qEnvironmentVariable("KINORAMA_TEST_MEDIA"));
    program->start(qEnvironmentVariable("KINORAMA_BINARY"), arguments);
    program->waitForStarted();
    programs_.push_back(std::move(program));
    return *programs_.back();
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

  QString Status(const QString& service) { return Property(service, "PlaybackStatus").toString(); }
  QUrl Url(const QString& service) {
    return QUrl(qdbus_cast<QVariantMap>(Property(service, "Metadata")).value("xesam:url").toString());
  }

  PrivateBus bus_;
  QDBusConnection client_ = QDBusConnection::connectToBus(bus_.Address(), "file-manager");
  std::vector<std::unique_ptr<QProcess>> programs_;
};

QTEST_GUILESS_MAIN(SingleInstanceTest)
#include "SingleInstanceTest.moc"
