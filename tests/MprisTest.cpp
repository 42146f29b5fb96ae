// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's media controls, driven through a private session bus as playerctl would.
#include <QAction>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTcpServer>
#include <QtTest>
#include <limits>

#include "app/MainWindow.h"
#include "control/PlaylistModel.h"
#include "desktop/MprisService.h"
#include "playlist/PlaylistWindow.h"
#include "tests/support/ClipNamedInBytes.h"
#include "tests/support/FakeEngine.h"
#include "tests/support/Patience.h"
#include "tests/support/PrivateBus.h"
#include "tests/support/TestMedia.h"
#include "tests/support/WindowFixture.h"
#include "widgets/VolumeSlider.h"

namespace {

const QString kBusName = "org.mpris.MediaPlayer2.kinorama";
const QString kObjectPath = "/org/mpris/MediaPlayer2";
const QString kRootInterface = "org.mpris.MediaPlayer2";
const QString kPlayerInterface = "org.mpris.MediaPlayer2.Player";

// The MIME types of the desktop entry the build installs.
QStringList DesktopEntryMimeTypes() {
  // The path is set by the build. A file that cannot be opened and one without the key both give
  // an empty list, which the calling test treats as a failure.
  QFile entry(KINORAMA_DESKTOP_ENTRY);
  if (!entry.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
  const QString prefix = "MimeType=";
  for (const QString& line : QString::fromUtf8(entry.readAll()).split('\n')) {
    // Such a list usually ends in a semicolon: "MimeType=video/mp4;audio/ogg;" has to give two
    // types, not a third empty one.
    if (line.startsWith(prefix)) return line.mid(prefix.size()).split(';', Qt::SkipEmptyParts);
  }
  return {};
}

}  // namespace

// What the player announces on its own through PropertiesChanged.
class AnnouncementRecorder : public QObject {
  Q_OBJECT

 public:
  // The lists keep every announcement in order, repeats included, so tests can compare the full
  // course and not just the last value.
  QStringList statuses;
  QList<double> volumes;
  QList<double> rates;
  QList<QVariantMap> metadata;
  // In microseconds, from the Seeked signal, which is separate from PropertiesChanged.
  QList<qlonglong> seeks;

 public slots:
  void Record(const QString& interface, const QVariantMap& changed, const QStringList&) {
    // The signal also comes for other interfaces of the object; only the player's properties are
    // recorded.
    if (interface != kPlayerInterface) return;
    if (changed.contains("PlaybackStatus")) statuses << changed.value("PlaybackStatus").toString();
    if (changed.contains("Volume")) volumes << changed.value("Volume").toDouble();
    if (changed.contains("Rate")) rates << changed.value("Rate").toDouble();
    // A map nested in a signal arrives as a packed QDBusArgument, which a plain toMap() would not
    // unpack.
    if (changed.contains("Metadata")) metadata << qdbus_cast<QVariantMap>(changed.value("Metadata"));
  }
  void RecordSeek(qlonglong position) { seeks << position; }
};

// Talks to the player's MprisService over a private bus and checks three things against each
// other: the property a client reads, the announcement it receives, and the state of the window or
// engine behind them. Each test starts with a new window, a new service and an empty recorder.
// Most use a real clip; where an exact time, length or event matters, a FakeEngine takes the
// engine's place and the test sends its events. Player and client share one thread, so calls are
// sent without blocking and awaited with the event loop running.
class MprisTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // Must precede the first MprisService, which init() creates: the private bus has to be the
    // session bus by then.
    QVERIFY2(bus_.ServeAsSessionBus(), "the private dbus-daemon did not start or cannot be reached");
    QVERIFY(client_.isConnected());
    // Without a port given, the system picks a free one; the URLs under test are built from it.
    QVERIFY(server_.listen(QHostAddress::LocalHost));
    QVERIFY(clipNamedInBytes_.IsValid());
    // With no service name given, signals from any sender are taken, so the subscription stays
    // good while the tests replace the service.
    QVERIFY(client_.connect(QString(), kObjectPath, "org.freedesktop.DBus.Properties", "PropertiesChanged",
                            &recorder_, SLOT(Record(QString, QVariantMap, QStringList))));
    QVERIFY(client_.connect(QString(), kObjectPath, kPlayerInterface, "Seeked", &recorder_,
                            SLOT(RecordSeek(qlonglong))));
  }

  void init() {
    form_ = MakeMainWindow();
    // With the loop on, a clip would start over instead of reaching its end, and the last row
    // would have a next one.
    Find<QAction>(*form_, "loopAction")->setChecked(false);
    service_ = std::make_unique<MprisService>(form_->State(), form_->Controller());
    // Cleared after the window and service exist, so that a test counts only what it causes
    // itself.
    recorder_.statuses.clear();
    recorder_.volumes.clear();
    recorder_.rates.clear();
    recorder_.metadata.clear();
    recorder_.seeks.clear();
  }

  // The service works on the window's state and controller and therefore goes first.
  void cleanup() {
    service_.reset();
    form_.reset();
  }

  void identifiesItselfOnTheBus_data() {
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("expected");
    QTest::newRow("Identity") << "Identity" << QVariant("Kinorama");
    QTest::newRow("DesktopEntry") << "DesktopEntry" << QVariant("io.github.kinorama.kinorama");
    QTest::newRow("CanQuit") << "CanQuit" << QVariant(true);
    QTest::newRow("CanRaise") << "CanRaise" << QVariant(true);
    QTest::newRow("HasTrackList") << "HasTrackList" << QVariant(false);
    QTest::newRow("SupportedUriSchemes") << "SupportedUriSchemes" << QVariant(QStringList{"file"});
  }
  void identifiesItselfOnTheBus() {
    QFETCH(QString, property);
    QFETCH(QVariant, expected);
    QCOMPARE(Property(property, kRootInterface), expected);
    // The name must belong to this process's own session connection. baseService() gives that
    // connection's unique name, which no other connection on the bus has.
    QCOMPARE(client_.interface()->serviceOwner(kBusName).value(),
             QDBusConnection::sessionBus().baseService());
  }

  // A desktop learns from the entry which files to offer the player, an MPRIS client from the bus.
  void announcesTheDesktopEntrysMimeTypes() {
    const QStringList desktopEntryTypes = DesktopEntryMimeTypes();
    // On failure the message is the path of the entry that could not be read or has no types.
    QVERIFY2(!desktopEntryTypes.isEmpty(), KINORAMA_DESKTOP_ENTRY);
    // The order counts as well, since the lists are compared element by element.
    QCOMPARE(Property("SupportedMimeTypes", kRootInterface).toStringList(), desktopEntryTypes);
  }

  void secondPlayerTakesInstanceName() {
    // Dropping the service frees the plain name, so that the client can take it and stand for
    // another player that was there first.
    service_.reset();
    QVERIFY(client_.registerService(kBusName));
    service_ = std::make_unique<MprisService>(form_->State(), form_->Controller());
    // The process id keeps the names of several players apart.
    const QString instanceName = kBusName + ".instance" + QString::number(QCoreApplication::applicationPid());
    QCOMPARE(client_.interface()->serviceOwner(instanceName).value(),
             QDBusConnection::sessionBus().baseService());
    // The newcomer must not have taken the name away from its first owner.
    QCOMPARE(client_.interface()->serviceOwner(kBusName).value(), client_.baseService());
    // The next test's service needs the plain name again.
    QVERIFY(client_.unregisterService(kBusName));
  }

  void playPauseControlsRealClip() {
    StartClip("long.mp4");  // long enough to outlast slow (sanitized) runs
    // Play and Pause are tried from the state they change, PlayPause once from each state.
    const QList<QPair<QString, QString>> steps = {
        {"Pause", "Paused"}, {"Play", "Playing"}, {"PlayPause", "Paused"}, {"PlayPause", "Playing"}};
    for (const auto& [method, status] : steps) {
      Call(kPlayerInterface, method);
      QTRY_COMPARE_WITH_TIMEOUT(Property("PlaybackStatus").toString(), status, kPatienceMs);
      // The property could follow the request alone; this shows that the engine has really
      // changed.
      QCOMPARE(form_->Engine().State(), status == "Paused" ? EngineState::Paused : EngineState::Playing);
      // Each announcement is awaited before the next call, so the list below is complete and in
      // order.
      QTRY_COMPARE_WITH_TIMEOUT(LastAnnouncedStatus(), status, kPatienceMs);
    }
    // The first Playing comes from StartClip, the other four from the steps.
    QCOMPARE(recorder_.statuses, QStringList({"Playing", "Paused", "Playing", "Paused", "Playing"}));
  }

  // Media keys send their calls without asking for a reply (dbus-send --type=method_call); without
  // that type, dbus-send sends a signal, which is no call at all.
  // As media keys bound to dbus-send send it: a call without a reply, or a bare dbus-send's signal.
  void callWithoutReplyIsCarriedOut_data() {
    QTest::addColumn<QString>("type");
    QTest::newRow("call") << "--type=method_call";
    QTest::newRow("signal") << "--type=signal";
  }
  void callWithoutReplyIsCarriedOut() {
    QFETCH(QString, type);
    StartClip("long.mp4");
    QProcess dbusSend;
    // Being a separate process, it finds the private bus only because that bus serves as the
    // session bus.
    dbusSend.start("dbus-send",
                   {"--session", type, "--dest=" + kBusName, kObjectPath, kPlayerInterface + ".PlayPause"});
    // Blocking this thread is fine here: without a request to print the reply, dbus-send ends once
    // its message is sent. Its exit code tells nothing about the player; the checks below do.
    QVERIFY(dbusSend.waitForFinished(kPatienceMs) && dbusSend.exitCode() == 0);
    QTRY_COMPARE_WITH_TIMEOUT(Property("PlaybackStatus").toString(), QString("Paused"), kPatienceMs);
    QCOMPARE(form_->Engine().State(), EngineState::Paused);
  }

  // Whatever the file is doing, a stop leaves no player behind and says so.
  void stopStopsInEveryState_data() {
    QTest::addColumn<QString>("doing");
    QTest::newRow("playing") << "playing";
    QTest::newRow("paused") << "paused";
    QTest::newRow("opening the next file") << "opening";
  }
  void stopStopsInEveryState() {
    QFETCH(QString, doing);
    StartClip("long.mp4");
    if (doing == "paused") {
      Call(kPlayerInterface, "Pause");
      QTRY_COMPARE_WITH_TIMEOUT(Property("PlaybackStatus").toString(), QString("Paused"), kPatienceMs);
    }
    // Not awaited on purpose: the Stop has to arrive while this file is still being opened.
    if (doing == "opening") TestMedia::DropFiles(form_.get(), {TestMedia::Path("clip.mp4")});
    Call(kPlayerInterface, "Stop");
    QTRY_COMPARE_WITH_TIMEOUT(Property("PlaybackStatus").toString(), QString("Stopped"), kPatienceMs);
    QTRY_COMPARE_WITH_TIMEOUT(LastAnnouncedStatus(), QString("Stopped"), kPatienceMs);
    // A stopped player could still be held by the engine; the stop has to release it.
    QVERIFY(!form_->Engine().HasPlayer());
  }

  // Left off more than 30 s from both ends, the file would go on there when opened again; the
  // desktop's Play after its Stop starts it from its beginning.
  void playAfterStopStartsFromTheBeginning() {
    StartClip("longer.mp4");
    // The place to jump to can be judged only once the length is known.
    QTRY_VERIFY_WITH_TIMEOUT(Metadata().contains("mpris:length"), kPatienceMs);
    // 50 s in microseconds, more than the 30 s from the start that a resumed position needs.
    Call(kPlayerInterface, "SetPosition", {QVariant::fromValue(TrackId()), qlonglong(50'000'000)});
    QVERIFY(QTest::qWaitFor([this] { return Position() >= 50'000'000; }, kPatienceMs));
    Call(kPlayerInterface, "Stop");
    QTRY_COMPARE_WITH_TIMEOUT(Property("PlaybackStatus").toString(), QString("Stopped"), kPatienceMs);
    // The jump to 50 s was announced and must not count below.
    recorder_.seeks.clear();
    Call(kPlayerInterface, "Play");
    QTRY_COMPARE_WITH_TIMEOUT(Property("PlaybackStatus").toString(), QString("Playing"), kPatienceMs);
    qlonglong position = 0;
    // The reading is kept in the variable, so the check below judges the very value that ended the
    // wait. Waiting for more than 0 makes sure that the file has really started.
    QVERIFY(QTest::qWaitFor([&] { return (position = Position()) > 0; }, kPatienceMs));
    // A resumed file would go on near 50 s; one started afresh is still far below 30 s.
    QVERIFY2(position < 30'000'000, qPrintable(QString::number(position)));
    // Lets a late announcement arrive before the list is found empty.
    QCoreApplication::processEvents();
    QCOMPARE(recorder_.seeks, QList<qlonglong>());
  }

  // The id names the entry for good: a row removed above it changes nothing, and the file goes on
  // as its entry once its own row is gone.
  void trackIdNamesItsEntryForGood() {
    StartClip("clip.mp4");
    TestMedia::DropFiles(FindPlaylistWindow(), {TestMedia::Path("long.mp4")});
    Call(kPlayerInterface, "Next");
    QTRY_COMPARE_WITH_TIMEOUT(Metadata().value("xesam:title").toString(), QString("long.mp4"), kPatienceMs);
    // The later SetPosition needs a file that can be sought in, and that is known only some time
    // after the title.
    QTRY_VERIFY_WITH_TIMEOUT(Property("CanSeek").toBool(), kPatienceMs);
    const QDBusObjectPath trackId = TrackId();
    PlaylistModel& rows = FindPlaylistWindow()->Rows();
    // Takes away clip.mp4, so the playing file moves from row 1 to row 0. An id made from the row
    // number would now change.
    rows.Remove(0);
    QCOMPARE(TrackId(), trackId);
    // The id read before the removal must still be accepted; the jump proves it.
    Call(kPlayerInterface, "SetPosition", {QVariant::fromValue(trackId), qlonglong(30'000'000)});
    QVERIFY(QTest::qWaitFor([this] { return Position() >= 30'000'000; }, kPatienceMs));
    // Now the playing file's own row goes. Title and id must outlast it.
    rows.Remove(0);
    QCOMPARE(Metadata().value("xesam:title").toString(), QString("long.mp4"));
    QCOMPARE(TrackId(), trackId);
  }

  // A client that follows only the announcements never pairs a file with another file's id.
  void announcedFileAndIdBelongTogether() {
    StartClip("clip.mp4");
    TestMedia::DropFiles(FindPlaylistWindow(), {TestMedia::Path("long.mp4")});
    // The steps follow each other without waiting for playback, which is when an old id could be
    // announced beside a new file.
    for (const char* step : {"Next", "Previous", "Next"}) Call(kPlayerInterface, step);
    const QString lastUrl = QUrl::fromLocalFile(TestMedia::Path("long.mp4")).toString();
    // On an empty list the index is -1, for which value() returns an empty map, so the wait simply
    // goes on.
    QTRY_COMPARE_WITH_TIMEOUT(
        recorder_.metadata.value(recorder_.metadata.size() - 1).value("xesam:url").toString(), lastUrl,
        kPatienceMs);
    QMap<QString, QString> urlOfTrack;
    for (const QVariantMap& metadata : std::as_const(recorder_.metadata)) {
      const QString trackId = metadata.value("mpris:trackid").value<QDBusObjectPath>().path();
      const QString url = metadata.value("xesam:url").toString();
      // On its first appearance an id has no stored address, and the default makes the comparison
      // hold. After that the same id must always come with the same address.
      QCOMPARE(urlOfTrack.value(trackId, url), url);
      urlOfTrack.insert(trackId, url);
    }
    // Both files have one id each, though long.mp4 was started twice. An announcement without an
    // id would have added a third entry under the empty key.
    QCOMPARE(urlOfTrack.size(), 2);
  }

  // Stopped, or at the end, nothing moves: neither the keys nor the desktop announce a jump.
  void noSeekAnnouncedWhenNothingMoves_data() {
    QTest::addColumn<QString>("after");
    QTest::newRow("a stop") << "stop";
    QTest::newRow("the end") << "end";
  }
  void noSeekAnnouncedWhenNothingMoves() {
    QFETCH(QString, after);
    // clip.mp4 lasts about 5 s and reaches its end within the wait; long.mp4 is still playing when
    // it is stopped.
    StartClip(after == "end" ? "clip.mp4" : "long.mp4");
    if (after == "stop") Call(kPlayerInterface, "Stop");
    QTRY_COMPARE_WITH_TIMEOUT(Property("PlaybackStatus").toString(), QString("Stopped"), kPatienceMs);
    recorder_.seeks.clear();
    // Three ways to ask for a jump: the window's key, a relative Seek and an absolute SetPosition
    // with the current id.
    QTest::keyClick(form_->windowHandle(), Qt::Key_Right);
    Call(kPlayerInterface, "Seek", {qlonglong(1'000'000)});
    Call(kPlayerInterface, "SetPosition", {QVariant::fromValue(TrackId()), qlonglong(500'000)});
    // A jump would have been announced before the calls' answers.
    QCoreApplication::processEvents();
    QCOMPARE(recorder_.seeks, QList<qlonglong>());
  }

  // A header may claim any length: what the desktop reads of it stays positive.
  void lengthStaysInRange_data() {
    QTest::addColumn<qint64>("lengthMs");
    QTest::addColumn<qlonglong>("lengthUs");
    QTest::newRow("an hour") << qint64(3'600'000) << qlonglong(3'600'000'000);
    // 2^44 s are about 1.76 * 10^19 microseconds, while a signed 64-bit number ends near 9.22 *
    // 10^18. A plain multiplication would overflow, so the largest value made of whole
    // milliseconds is expected: 9223372036854775000.
    QTest::newRow("2^44 s") << (qint64(1) << 44) * 1000
                            << std::numeric_limits<qlonglong>::max() / 1000 * 1000;
  }
  void lengthStaysInRange() {
    QFETCH(qint64, lengthMs);
    QFETCH(qlonglong, lengthUs);
    auto engine = std::make_shared<FakeEngine::Data>();
    engine->length = lengthMs;
    // The position stands at the end, so it has to pass through the same limit as the length.
    engine->time = lengthMs;
    // The service of init() goes before its window is replaced; the new one is built on the new
    // window.
    service_.reset();
    form_ = MakeMainWindow({.engine = std::make_unique<FakeEngine>(engine), .show = false});
    service_ = std::make_unique<MprisService>(form_->State(), form_->Controller());
    form_->Controller().OpenFile(TestMedia::Path("clip.mp4"));
    // The fake engine raises no events of its own, so the test tells the window that the length is
    // known.
    engine->sink(EngineEvent::LengthChanged, lengthMs);
    QCOMPARE(Metadata().value("mpris:length").toLongLong(), lengthUs);
    QCOMPARE(Position(), lengthUs);
  }

  void metadataDescribesPlayingClip() {
    // With no file opened, the map is empty rather than filled with blank entries.
    QVERIFY(Metadata().isEmpty());
    StartClip("clip.mp4");
    QTRY_VERIFY_WITH_TIMEOUT(Metadata().contains("mpris:length"), kPatienceMs);
    const QVariantMap metadata = Metadata();
    QCOMPARE(metadata.value("xesam:url").toString(),
             QUrl::fromLocalFile(TestMedia::Path("clip.mp4")).toString());
    QCOMPARE(metadata.value("xesam:title").toString(), QString("clip.mp4"));
    const qlonglong lengthUs = metadata.value("mpris:length").toLongLong();
    // A clip of 5 s, with 0.2 s of tolerance for what the container states.
    QVERIFY2(qAbs(lengthUs - 5'000'000) < 200'000, qPrintable(QString::number(lengthUs)));
    const QString trackId = metadata.value("mpris:trackid").value<QDBusObjectPath>().path();
    // MPRIS reserves a path ending in NoTrack for having no current track; a loaded file must not
    // use it.
    QVERIFY(!trackId.isEmpty() && !trackId.contains("NoTrack"));
  }

  void nextAndPreviousStartNeighbouringRows() {
    StartClip("clip.mp4");
    // Dropped on the list window, the file is added without being started: the first row goes on
    // playing and now has a next one.
    TestMedia::DropFiles(FindPlaylistWindow(), {TestMedia::Path("audio.ogg")});
    QCOMPARE(FindPlaylistWindow()->Rows().Count(), 2);
    QCOMPARE(Property("CanGoNext"), QVariant(true));
    QCOMPARE(Property("CanGoPrevious"), QVariant(false));

    Call(kPlayerInterface, "Next");
    // Read without waiting: row and title have changed by the time the call is answered, while
    // playback follows later.
    QCOMPARE(FindPlaylistWindow()->Rows().FirstMarked(), 1);
    QCOMPARE(form_->windowTitle(), TestMedia::Path("audio.ogg"));
    QTRY_COMPARE_WITH_TIMEOUT(Property("PlaybackStatus").toString(), QString("Playing"), kPatienceMs);
    // The last row has no next one, because init() switched the loop off.
    QCOMPARE(Property("CanGoNext"), QVariant(false));

    Call(kPlayerInterface, "Previous");
    QCOMPARE(FindPlaylistWindow()->Rows().FirstMarked(), 0);
    QCOMPARE(form_->windowTitle(), TestMedia::Path("clip.mp4"));
    QTRY_COMPARE_WITH_TIMEOUT(Metadata().value("xesam:title").toString(), QString("clip.mp4"), kPatienceMs);
    // Moving between rows must not add the files again.
    QCOMPARE(FindPlaylistWindow()->Rows().Count(), 2);
  }

  // A minute long, so that however slowly the checks run, playback alone never reaches the times they look
  // for.
  void positionFollowsSetPositionAndSeek() {
    StartClip("long.mp4");
    QTRY_VERIFY_WITH_TIMEOUT(Metadata().contains("mpris:length"), kPatienceMs);
    const QDBusObjectPath trackId = Metadata().value("mpris:trackid").value<QDBusObjectPath>();

    // An id that is not the current track's: the request has to be ignored, as it may be meant for
    // a file that is gone.
    Call(kPlayerInterface, "SetPosition",
         {QVariant::fromValue(QDBusObjectPath("/org/kinorama/track/7")), qlonglong(40'000'000)});
    // Had the call been obeyed, the position would be at 40 s.
    QVERIFY(Position() < 30'000'000);

    Call(kPlayerInterface, "SetPosition", {QVariant::fromValue(trackId), qlonglong(30'000'000)});
    QVERIFY(QTest::qWaitFor([this] { return Position() >= 30'000'000; }, kPatienceMs));

    // Seek takes an offset, not a place: from a little over 30 s, 20 s back leads to a little over
    // 10 s.
    Call(kPlayerInterface, "Seek", {qlonglong(-20'000'000)});
    QVERIFY(QTest::qWaitFor([this] { return Position() < 20'000'000; }, kPatienceMs));
  }

  void volumeMapsOntoSlider_data() {
    QTest::addColumn<double>("volume");
    QTest::addColumn<int>("slider");
    QTest::newRow("0.3") << 0.3 << 30;
    QTest::newRow("0") << 0.0 << 0;
    // Out of range is cut to the nearest end, not refused: 1.7 gives slider 100 and reads back as
    // 1.0.
    QTest::newRow("above 1") << 1.7 << 100;
    QTest::newRow("negative") << -0.5 << 0;
  }
  void volumeMapsOntoSlider() {
    QFETCH(double, volume);
    QFETCH(int, slider);
    // A middle value from which every row is a real change, even the one that ends at 0.
    Find<VolumeSlider>(*form_, "volumeSlider")->setValue(50);
    // Awaited before the next change, so that the two volumes are announced one by one.
    QTRY_COMPARE_WITH_TIMEOUT(recorder_.volumes, QList<double>{0.5}, kPatienceMs);

    // Properties.Set takes its value as a D-Bus variant, hence the wrapping in QDBusVariant.
    Call("org.freedesktop.DBus.Properties", "Set",
         {kPlayerInterface, "Volume", QVariant::fromValue(QDBusVariant(volume))});
    QCOMPARE(Find<VolumeSlider>(*form_, "volumeSlider")->value(), slider);
    QCOMPARE(Property("Volume").toDouble(), slider / 100.0);
    // The announced value is the one in effect: for -0.5 the list ends in 0, not in the number
    // sent.
    QTRY_COMPARE_WITH_TIMEOUT(recorder_.volumes, QList<double>({0.5, slider / 100.0}), kPatienceMs);
  }

  // The keys' volume reaches the desktop as any other: Ctrl+Down lowers it, M mutes to 0 and back.
  void volumeKeysAreAnnounced() {
    Find<VolumeSlider>(*form_, "volumeSlider")->setValue(50);
    QTRY_COMPARE_WITH_TIMEOUT(recorder_.volumes, QList<double>{0.5}, kPatienceMs);
    // One step down takes 50 to 45. The first M mutes, and the second brings back 45, the volume
    // before the mute and not the 50 from the start.
    const QList<QPair<QKeyCombination, double>> presses = {{Qt::ControlModifier | Qt::Key_Down, 0.45},
                                                           {QKeyCombination(Qt::Key_M), 0.0},
                                                           {QKeyCombination(Qt::Key_M), 0.45}};
    for (const auto& [keys, volume] : presses) {
      QTest::keyClick(form_->windowHandle(), keys.key(), keys.keyboardModifiers());
      // Read after each key, which also turns the event loop and so keeps the announcements apart.
      QCOMPARE(Property("Volume").toDouble(), volume);
    }
    QTRY_COMPARE_WITH_TIMEOUT(recorder_.volumes, QList<double>({0.5, 0.45, 0.0, 0.45}), kPatienceMs);
  }

  void volumeThatIsNoNumberIsIgnored_data() {
    QTest::addColumn<double>("volume");
    // Each comparison with NaN is false, so limiting by comparison alone need not catch it; the
    // infinities are ignored as well instead of being cut to 0 or 1.
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity();
    QTest::newRow("minus infinity") << -std::numeric_limits<double>::infinity();
  }
  void volumeThatIsNoNumberIsIgnored() {
    QFETCH(double, volume);
    Find<VolumeSlider>(*form_, "volumeSlider")->setValue(50);
    Call("org.freedesktop.DBus.Properties", "Set",
         {kPlayerInterface, "Volume", QVariant::fromValue(QDBusVariant(volume))});
    // Neither the slider nor the property below may move from the value set before.
    QCOMPARE(Find<VolumeSlider>(*form_, "volumeSlider")->value(), 50);
    QCOMPARE(Property("Volume").toDouble(), 0.5);
  }

  void rateIsWritableWithinItsBounds_data() {
    QTest::addColumn<double>("rate");
    QTest::addColumn<double>("expected");
    QTest::newRow("faster") << 1.5 << 1.5;
    // Rates outside the bounds are cut to the nearer one: 3.0 becomes 2.0, and 0.25 becomes 0.5.
    QTest::newRow("too fast") << 3.0 << 2.0;
    QTest::newRow("too slow") << 0.25 << 0.5;
    // Ignored, so the normal speed of 1.0 stays.
    QTest::newRow("no number") << std::numeric_limits<double>::quiet_NaN() << 1.0;
  }
  void rateIsWritableWithinItsBounds() {
    QFETCH(double, rate);
    QFETCH(double, expected);
    QCOMPARE(Property("MinimumRate").toDouble(), 0.5);
    QCOMPARE(Property("MaximumRate").toDouble(), 2.0);
    Call("org.freedesktop.DBus.Properties", "Set",
         {kPlayerInterface, "Rate", QVariant::fromValue(QDBusVariant(rate))});
    QCOMPARE(Property("Rate").toDouble(), expected);
    // The property and the window's own state must agree.
    QCOMPARE(form_->State().Rate(), expected);
    // In the row without a number the rate stays at 1.0, so there is no announcement to wait for.
    if (expected != 1.0) QTRY_COMPARE_WITH_TIMEOUT(recorder_.rates, QList<double>{expected}, kPatienceMs);
  }

  // A client that sets the speed 0 asks for a pause; the speed stays.
  void rateZeroPauses() {
    StartClip("long.mp4");
    Call("org.freedesktop.DBus.Properties", "Set",
         {kPlayerInterface, "Rate", QVariant::fromValue(QDBusVariant(0.0))});
    QTRY_COMPARE_WITH_TIMEOUT(Property("PlaybackStatus").toString(), QString("Paused"), kPatienceMs);
    // 0 is neither taken as the rate nor raised to the minimum of 0.5.
    QCOMPARE(Property("Rate").toDouble(), 1.0);
  }

  // libVLC reads back a time outside the file once it was given one.
  void positionStaysInsideTheFile_data() {
    QTest::addColumn<qint64>("engineTime");
    QTest::addColumn<qlonglong>("position");
    QTest::newRow("before the start") << qint64(-795000) << qlonglong(0);
    QTest::newRow("inside") << qint64(12000) << qlonglong(12'000'000);
    // 90000 ms in a file of 60000 ms is held at the end: 60 s, given in microseconds.
    QTest::newRow("past the end") << qint64(90000) << qlonglong(60'000'000);
  }
  void positionStaysInsideTheFile() {
    QFETCH(qint64, engineTime);
    QFETCH(qlonglong, position);
    auto engine = std::make_shared<FakeEngine::Data>();
    // Set before the window is built, so that the engine has a player, a length and a time from
    // the start and needs no event.
    engine->hasPlayer = true;
    engine->length = 60000;
    engine->time = engineTime;
    service_.reset();
    form_ = MakeMainWindow({.engine = std::make_unique<FakeEngine>(engine), .show = false});
    service_ = std::make_unique<MprisService>(form_->State(), form_->Controller());
    QCOMPARE(Position(), position);
  }

  // The engine's pause event alone carries the news: the engine is never asked for its state.
  void pauseByEngineIsAnnounced() {
    auto engine = std::make_shared<FakeEngine::Data>();
    service_.reset();
    form_ = MakeMainWindow({.engine = std::make_unique<FakeEngine>(engine), .show = false});
    service_ = std::make_unique<MprisService>(form_->State(), form_->Controller());
    // The sink stands for the engine's own report; its data's state is left as it was, so only the
    // event can carry the change.
    engine->sink(EngineEvent::Playing, 0);
    // Awaited before the pause is sent, so that both changes appear in the list.
    QTRY_COMPARE_WITH_TIMEOUT(LastAnnouncedStatus(), QString("Playing"), kPatienceMs);
    engine->sink(EngineEvent::Paused, 0);
    QTRY_COMPARE_WITH_TIMEOUT(LastAnnouncedStatus(), QString("Paused"), kPatienceMs);
    QCOMPARE(Property("PlaybackStatus").toString(), QString("Paused"));
    QCOMPARE(recorder_.statuses, QStringList({"Playing", "Paused"}));
  }

  // Only files on this machine play: a URL that names none never reaches the network. A name's
  // percent-encoded bytes name the file even where they are no UTF-8.
  void openUriStartsFileLikeDrop_data() {
    QTest::addColumn<QString>("uri");
    QTest::addColumn<QString>("title");  // empty: nothing starts
    const QString clip = TestMedia::Path("clip.mp4");
    // The test's own server would notice if the player tried to connect.
    const QString server = QString("http://127.0.0.1:%1").arg(server_.serverPort());
    QTest::newRow("file") << QUrl::fromLocalFile(clip).toString() << clip;
    QTest::newRow("other scheme") << server + "/clip.mp4" << QString();
    // A web address placed where a path belongs: it must not be taken for an address after all.
    QTest::newRow("address as a file's name") << "file:///" + server + "/x.mp4" << QString();
    QTest::newRow("address inside a folder")
        << "file://" + TestMedia::Path("") + server + "/nested.mp4" << QString();
    // A file URL may name a host; one that names another machine must not open the local file of
    // the same path.
    QTest::newRow("file on another machine")
        << QUrl::fromLocalFile(clip).toString().replace("file://", "file://otherhost") << QString();
    // Decoded, the path holds a zero byte. A name cut off there would be clip.mp4, which exists,
    // and the wrong file would start.
    QTest::newRow("zero byte before another name")
        << QUrl::fromLocalFile(clip).toString() + "%00.txt" << QString();
    // The title shows a replacement character for each of the two bytes that are no UTF-8, while
    // the file itself is found by its real bytes.
    QTest::newRow("name that is no UTF-8")
        << clipNamedInBytes_.Url() << clipNamedInBytes_.Folder() + "/bad\uFFFD\uFFFD.mp4";
  }
  void openUriStartsFileLikeDrop() {
    QFETCH(QString, uri);
    QFETCH(QString, title);
    Call(kPlayerInterface, "OpenUri", {uri});
    if (title.isEmpty()) {
      // The refusal must leave nothing behind: no row, no title, no player and no connection.
      QCOMPARE(FindPlaylistWindow()->Rows().Count(), 0);
      QCOMPARE(form_->windowTitle(), QString("Kinorama"));
      QVERIFY(!form_->Engine().HasPlayer());
      QVERIFY(!server_.hasPendingConnections());
      return;
    }
    QCOMPARE(FindPlaylistWindow()->Rows().Count(), 1);
    QCOMPARE(form_->windowTitle(), title);
    QCOMPARE(FindPlaylistWindow()->Rows().FirstMarked(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(Property("PlaybackStatus").toString(), QString("Playing"), kPatienceMs);
    // The address comes back just as it was given; one rebuilt from the shown title would have
    // lost the bytes that are no UTF-8.
    QCOMPARE(Metadata().value("xesam:url").toString(), uri);
    // The row gets its length only some time after the file was added.
    QTRY_COMPARE_WITH_TIMEOUT(FindPlaylistWindow()->Rows().Length(0), QString("00:00:05"), kPatienceMs);
    // As in StartClip: cleanup() must not meet an engine that is still building its video output.
    QTRY_VERIFY_WITH_TIMEOUT(!form_->Engine().VideoSize().isEmpty(), kPatienceMs);
  }

  void quitEndsTheProgram() {
    // The window only asks to be ended by this signal, so the test can count it and go on.
    QSignalSpy terminate(form_.get(), &MainWindow::TerminateRequested);
    Call(kRootInterface, "Quit");
    QCOMPARE(terminate.count(), 1);
  }

  void raiseRestoresMinimizedWindow() {
    form_->showMinimized();
    // The window system minimizes in its own time; a Raise sent earlier would find nothing to
    // restore.
    QTRY_VERIFY_WITH_TIMEOUT(form_->isMinimized(), kPatienceMs);
    Call(kRootInterface, "Raise");
    QTRY_VERIFY_WITH_TIMEOUT(!form_->isMinimized(), kPatienceMs);
  }

 private:
  // Returns only once the status is both readable and announced, so tests can clear or count
  // announcements without a late Playing coming in between. A failed wait leaves only this helper,
  // and the test goes on with the failure recorded.
  void StartClip(const QString& name) {
    TestMedia::DropFiles(form_.get(), {TestMedia::Path(name)});
    QTRY_COMPARE_WITH_TIMEOUT(Property("PlaybackStatus").toString(), QString("Playing"), kPatienceMs);
    QTRY_COMPARE_WITH_TIMEOUT(LastAnnouncedStatus(), QString("Playing"), kPatienceMs);
    // Tearing the window down while the engine still builds its video output is not what is tested here.
    QTRY_VERIFY_WITH_TIMEOUT(!form_->Engine().VideoSize().isEmpty(), kPatienceMs);
  }

  // Waits with the event loop running, since the player answers on this very thread.
  QDBusMessage Call(const QString& interface, const QString& method, const QVariantList& arguments = {}) {
    QDBusMessage message = QDBusMessage::createMethodCall(kBusName, kObjectPath, interface, method);
    message.setArguments(arguments);
    // A blocking call would hold up the very thread that has to answer it.
    const QDBusPendingCall call = client_.asyncCall(message);
    if (!QTest::qWaitFor([&call] { return call.isFinished(); }, kPatienceMs)) {
      // An unanswered call becomes an ordinary error message carrying the method's name, so
      // callers need no case of their own for it.
      return QDBusMessage::createError(QDBusError::Timeout, method);
    }
    return call.reply();
  }

  // The reply wraps the value in a D-Bus variant, which is unpacked here. An error reply holds no
  // such variant and gives an invalid QVariant, which equals none of the expected values.
  QVariant Property(const QString& name, const QString& interface = kPlayerInterface) {
    const QDBusMessage reply = Call("org.freedesktop.DBus.Properties", "Get", {interface, name});
    return reply.arguments().value(0).value<QDBusVariant>().variant();
  }

  // Before the first announcement the index is -1, and value() then returns an empty string
  // instead of failing.
  QString LastAnnouncedStatus() const { return recorder_.statuses.value(recorder_.statuses.size() - 1); }
  // The map arrives packed as a QDBusArgument; without a value to unpack the result is an empty
  // map.
  QVariantMap Metadata() { return qdbus_cast<QVariantMap>(Property("Metadata")); }
  // Waits on it judge each reading once: QTRY reads again after its condition held, and a second
  // reading of a playing file may differ.
  qlonglong Position() { return Property("Position").toLongLong(); }
  // Read anew each time, so it gives the current track's id and not a remembered one.
  QDBusObjectPath TrackId() { return Metadata().value("mpris:trackid").value<QDBusObjectPath>(); }

  // Declared before client_, whose initializer needs the bus's address.
  PrivateBus bus_;
  // Stands for a server on the network: the player must never connect to it.
  QTcpServer server_;
  ClipNamedInBytes clipNamedInBytes_;
  // The client's own connection, separate from the session connection the player uses; only so can
  // the two own different names on the bus.
  QDBusConnection client_ = QDBusConnection::connectToBus(bus_.Address(), "playerctl");
  AnnouncementRecorder recorder_;
  std::unique_ptr<MainWindow> form_;
  // Declared after the window it works on, so that it is destroyed before it.
  std::unique_ptr<MprisService> service_;
};

// The tests press keys and minimize a real window, so they need a full application with a display.
QTEST_MAIN(MprisTest)
#include "MprisTest.moc"
