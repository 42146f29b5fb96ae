// SPDX-License-Identifier: GPL-3.0-or-later
// What desktop widgets read from the player, with playerctl as the client on a private session bus:
// the names and tags of the file, every seek and chapter jump, the loop, what the player can do, and
// no stop between two files of the list.
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QMenu>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "app/MainWindow.h"
#include "desktop/MprisService.h"
#include "tests/support/FakeEngine.h"
#include "tests/support/Patience.h"
#include "tests/support/PrivateBus.h"
#include "tests/support/TestMedia.h"
#include "tests/support/WindowFixture.h"
#include "widgets/PositionBar.h"

namespace {

const QString kPlayerInterface = "org.mpris.MediaPlayer2.Player";

}  // namespace

// The player's own announcements: PropertiesChanged and Seeked.
class Announcements : public QObject {
  Q_OBJECT

 public:
  // Each announced status in order, so that a short stop between two files leaves a trace.
  QStringList statuses;
  // The latest announced value of each property, gathered over many signals.
  QVariantMap lastChanged;
  // Positions in microseconds, as MPRIS sends them.
  QList<qlonglong> seeks;

 public slots:
  void Changed(const QString& interface, const QVariantMap& changed, const QStringList&) {
    // PropertiesChanged is shared by the interfaces of an object; the changed one is named only in
    // its first argument.
    if (interface != kPlayerInterface) return;
    if (changed.contains("PlaybackStatus")) statuses << changed.value("PlaybackStatus").toString();
    // Inserting a map overwrites equal keys and keeps the others, so a property announced earlier
    // can still be looked up after later signals.
    lastChanged.insert(changed);
  }
  void Seeked(qlonglong position) { seeks << position; }
};

// Runs the real playerctl against a window and its MprisService, both living in this process,
// while a second bus connection records what the player announces. Each test gets a fresh window
// and service on the one private bus. Since the player answers on the test's own thread, every
// wait for a client has to keep the event loop turning. Most tests start a clip, clear the
// recorded signals, act, and then compare what playerctl reads or the recorder holds.
class MprisClientTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // This comes before the first service is made in init(), which has to find the private bus as
    // its session bus.
    QVERIFY2(bus_.ServeAsSessionBus(), "the private dbus-daemon did not start or cannot be reached");
    const QString path = "/org/mpris/MediaPlayer2";
    // The empty service name matches any sender, so the subscription outlives the service that
    // each test replaces.
    QVERIFY(watcher_.connect(QString(), path, "org.freedesktop.DBus.Properties", "PropertiesChanged",
                             &announced_, SLOT(Changed(QString, QVariantMap, QStringList))));
    QVERIFY(
        watcher_.connect(QString(), path, kPlayerInterface, "Seeked", &announced_, SLOT(Seeked(qlonglong))));
  }

  // A null engine pointer leaves the choice of engine to the window fixture.
  void init() { Open({}); }

  // The service was built on the window's state and controller, so it goes first.
  void cleanup() {
    service_.reset();
    form_.reset();
  }

  // playerctl prints the tags; a file without them shows its whole name, colon and all.
  void metadataShowsTagsOrTheWholeName_data() {
    QTest::addColumn<QStringList>("tagging");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");
    // The three bars are the format's separators: artist, album and art address stay empty, and
    // only the title is filled from the name.
    QTest::newRow("no tags") << QStringList() << "Akte X: Folge 2.mp4"
                             << "Akte X: Folge 2.mp4|||";
    QTest::newRow("tags") << QStringList{"-metadata", "title=Der Titel", "-metadata", "artist=Die Künstlerin",
                                         "-metadata", "album=Das Album"}
                          << "getaggt.mp4"
                          << "Der Titel|Die Künstlerin|Das Album|";
  }
  void metadataShowsTagsOrTheWholeName() {
    QFETCH(QStringList, tagging);
    QFETCH(QString, name);
    QFETCH(QString, shown);
    QTemporaryDir folder;
    const QString file = folder.filePath(name);
    QProcess ffmpeg;
    // The streams are copied, not encoded again, so only the container's tags differ from
    // clip.mp4.
    ffmpeg.start("ffmpeg",
                 QStringList{"-loglevel", "error", "-i", TestMedia::Path("clip.mp4"), "-c", "copy"} +
                     tagging + QStringList{file});
    // Blocking is fine here, unlike in Playerctl(): ffmpeg wants nothing from this thread.
    QVERIFY(ffmpeg.waitForFinished(kPatienceMs) && ffmpeg.exitCode() == 0);
    StartClip(file);
    QTRY_COMPARE_WITH_TIMEOUT(
        Playerctl(
            {"metadata", "--format", "{{xesam:title}}|{{xesam:artist}}|{{xesam:album}}|{{mpris:artUrl}}"}),
        shown, kPatienceMs);
    const QString url = Playerctl({"metadata", "xesam:url"});
    // The first row's name holds spaces, which must arrive as %20, since a client may take the
    // address apart at a blank.
    QCOMPARE(url, QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded));
    QVERIFY2(!url.contains(" "), qPrintable(url));
  }

  void artUrlComesFromTheEngine() {
    // The data is shared, so the test can still set tags and send events after the engine itself
    // has moved into the window.
    auto engine = std::make_shared<FakeEngine::Data>();
    engine->tags.artUrl = "file:///tmp/cover.png";
    Open(engine);
    TestMedia::DropFiles(form_.get(), {TestMedia::Path("clip.mp4")});
    // The fake engine plays nothing by itself; the test sends the event in its place.
    engine->sink(EngineEvent::Playing, 0);
    QTRY_COMPARE_WITH_TIMEOUT(Playerctl({"metadata", "mpris:artUrl"}), QString("file:///tmp/cover.png"),
                              kPatienceMs);
  }

  void everySeekIsAnnounced_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("key") << "key";
    QTest::newRow("position bar") << "bar";
    QTest::newRow("playerctl") << "playerctl";
  }
  void everySeekIsAnnounced() {
    QFETCH(QString, how);
    StartClip(TestMedia::Path("long.mp4"));
    QTRY_VERIFY_WITH_TIMEOUT(form_->State().LengthMs() > 0, kPatienceMs);
    // Whatever was announced while the clip opened must not count as the seek under test.
    announced_.seeks.clear();
    if (how == "key") QTest::keyClick(form_->windowHandle(), Qt::Key_Right);
    if (how == "bar") {
      auto* bar = Find<PositionBar>(*form_, "positionBar");
      // A click in the middle asks for half the length, about 30 s in a clip of a minute.
      QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() / 2));
    }
    if (how == "playerctl") Playerctl({"position", "20"});
    QTRY_COMPARE_WITH_TIMEOUT(announced_.seeks.size(), 1, kPatienceMs);
    // The signal carries microseconds. The bounds cover all three ways: 20 s from playerctl and
    // about 30 s from the bar, with a second to spare.
    const qlonglong seconds = announced_.seeks.first() / 1'000'000;
    QVERIFY2(seconds >= 2 && seconds <= 31, qPrintable(QString::number(seconds)));
  }

  // Paused, so that the clip's own playing never takes it into the next chapter.
  void everyChapterJumpIsAnnounced() {
    StartClip(TestMedia::Path("chapters.mkv"));
    QTRY_VERIFY_WITH_TIMEOUT(!form_->State().Chapters().isEmpty(), kPatienceMs);
    Playerctl({"pause"});
    QTRY_COMPARE_WITH_TIMEOUT(form_->State().State(), PlayerState::Playback::Paused, kPatienceMs);
    announced_.seeks.clear();
    // The chapters start at 0, 3 and 6 s. Two steps forward reach 3 and 6 s, one step back returns
    // to 3 s, and the menu's first entry leads to 0.
    QTest::keyClick(form_->windowHandle(), Qt::Key_PageDown);
    QTest::keyClick(form_->windowHandle(), Qt::Key_PageDown);
    QTest::keyClick(form_->windowHandle(), Qt::Key_PageUp);
    Find<QMenu>(*form_, "chapterMenu")->actions().at(0)->trigger();
    // The whole list is compared, so a jump that is lost, doubled or out of order fails the test.
    QTRY_COMPARE_WITH_TIMEOUT(announced_.seeks, QList<qlonglong>({3'000'000, 6'000'000, 3'000'000, 0}),
                              kPatienceMs);
  }

  void loopStatusIsTheLoopMenuItem() {
    form_->Controller().SetLoop(true);
    QCOMPARE(Playerctl({"loop"}), QString("Playlist"));
    Playerctl({"loop", "None"});
    QVERIFY(!form_->State().Loop());
    QCOMPARE(Playerctl({"loop"}), QString("None"));
    // Read without waiting, since the event loop has turned during the playerctl runs above.
    QCOMPARE(announced_.lastChanged.value("LoopStatus").toString(), QString("None"));
    Playerctl({"loop", "Playlist"});
    QVERIFY(form_->State().Loop());
    // Shuffle cannot be switched on: the request changes nothing and the property still reads Off.
    Playerctl({"shuffle", "On"});
    QCOMPARE(Playerctl({"shuffle"}), QString("Off"));
  }

  // Nothing loaded, one file without loop, then with loop.
  void capabilitiesTellTheTruth() {
    const QStringList names = {"CanPlay", "CanPause", "CanSeek", "CanGoNext", "CanGoPrevious"};
    // An invalid value, as left by a call without an answer, would not equal false, so this also
    // shows that the player answered.
    QCOMPARE(Properties(names), QVariantList({false, false, false, false, false}));
    form_->Controller().SetLoop(false);
    StartClip(TestMedia::Path("long.mp4"));
    QTRY_COMPARE_WITH_TIMEOUT(Properties(names), QVariantList({true, true, true, false, false}), kPatienceMs);
    QTRY_COMPARE_WITH_TIMEOUT(announced_.lastChanged.value("CanSeek"), QVariant(true), kPatienceMs);
    form_->Controller().SetLoop(true);
    // With the loop on, a single file has a next one, namely itself, but still no previous one.
    QCOMPARE(Properties(names), QVariantList({true, true, true, true, false}));
    // Widgets that only listen must learn of the change too, not just those that ask.
    QTRY_COMPARE_WITH_TIMEOUT(announced_.lastChanged.value("CanGoNext"), QVariant(true), kPatienceMs);
  }

  void nextFileFollowsWithoutAStop() {
    form_->Controller().SetLoop(false);
    StartClip(TestMedia::Path("short1.mp4"));
    // The second drop adds a row and starts it, so the list has to be taken back to its first row.
    StartClip(TestMedia::Path("short2.mp4"));
    Playerctl({"previous"});  // the first row again, with the second to follow
    QTRY_COMPARE_WITH_TIMEOUT(Playerctl({"metadata", "xesam:title"}), QString("short1.mp4"), kPatienceMs);
    // Cleared while the first file plays. From here one Stopped may come, at the end of the list;
    // a stop between the files would leave Stopped, Playing, Stopped.
    announced_.statuses.clear();
    QTRY_COMPARE_WITH_TIMEOUT(Playerctl({"status"}), QString("Stopped"), kPatienceMs);
    QCOMPARE(announced_.statuses, QStringList{"Stopped"});
  }

 private:
  void Open(std::shared_ptr<FakeEngine::Data> engine) {
    // Assigning the new window destroys the old one, so the service built on it has to be gone by
    // then. The new service then finds the bus name free.
    service_.reset();
    form_ = MakeMainWindow({.engine = engine ? std::make_unique<FakeEngine>(engine) : nullptr});
    service_ = std::make_unique<MprisService>(form_->State(), form_->Controller());
    // Seeks are not cleared here; the tests that count them do so just before they act.
    announced_.statuses.clear();
    announced_.lastChanged.clear();
  }

  // A wait that fails in here ends only this helper; the test goes on with the failure recorded.
  void StartClip(const QString& path) {
    TestMedia::DropFiles(form_.get(), {path});
    QTRY_COMPARE_WITH_TIMEOUT(Playerctl({"status"}), QString("Playing"), kPatienceMs);
    // Tearing the window down while the engine still builds its video output is not what is tested here.
    QTRY_VERIFY_WITH_TIMEOUT(!form_->Engine().VideoSize().isEmpty(), kPatienceMs);
  }

  // The player answers on this very thread, so playerctl runs while the event loop does.
  QString Playerctl(const QStringList& arguments) {
    // Waiting with QProcess::waitForFinished would block the thread that has to answer playerctl,
    // and both would stand still until the time ran out. On a timeout the text is empty, which
    // matches none of the values the tests wait for.
    QProcess playerctl;
    playerctl.start("playerctl", QStringList{"--player=kinorama"} + arguments);
    if (!QTest::qWaitFor([&playerctl] { return playerctl.state() == QProcess::NotRunning; }, kPatienceMs))
      return {};
    return QString::fromUtf8(playerctl.readAllStandardOutput()).trimmed();
  }

  // Asks for each property on its own and keeps the order of the names. A call that stays
  // unanswered gives an invalid QVariant in its place, so the list keeps its length and the
  // comparison shows which one failed.
  QVariantList Properties(const QStringList& names) {
    QVariantList values;
    for (const QString& name : names) {
      QDBusMessage get =
          QDBusMessage::createMethodCall("org.mpris.MediaPlayer2.kinorama", "/org/mpris/MediaPlayer2",
                                         "org.freedesktop.DBus.Properties", "Get");
      get << kPlayerInterface << name;
      // Sent without blocking, since the reply comes from this same thread.
      const QDBusPendingCall call = watcher_.asyncCall(get);
      const bool answered = QTest::qWaitFor([&call] { return call.isFinished(); }, kPatienceMs);
      values << (answered ? call.reply().arguments().value(0).value<QDBusVariant>().variant() : QVariant());
    }
    return values;
  }

  // Declared before the connection below, whose initializer needs the address.
  PrivateBus bus_;
  // A connection of its own, apart from the player's, so that calls and signals really travel over
  // the bus.
  QDBusConnection watcher_ = QDBusConnection::connectToBus(bus_.Address(), "widget");
  Announcements announced_;
  std::unique_ptr<MainWindow> form_;
  // Declared after the window, so that it is destroyed before it.
  std::unique_ptr<MprisService> service_;
};

QTEST_MAIN(MprisClientTest)
#include "MprisClientTest.moc"
