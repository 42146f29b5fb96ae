// SPDX-License-Identifier: GPL-3.0-or-later
// The player's rules without any window: what plays next, the desktop's next and previous, what
// happens after the last row, which names open at all, and how the engine's reports become the
// state.
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

#include "control/PlaybackController.h"
#include "tests/support/FakeEngine.h"
#include "tests/support/RecordingPowerActions.h"

namespace {

QString RowPath(int row) { return QString("/media/film%1.mp4").arg(row); }

using Seek = std::function<void(PlaybackController&)>;

}  // namespace

Q_DECLARE_METATYPE(Seek)

class PlaybackControllerTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    engine_ = std::make_shared<FakeEngine::Data>();
    powerCalls_.clear();
    controller_ = std::make_unique<PlaybackController>(std::make_unique<FakeEngine>(engine_),
                                                       std::make_unique<RecordingPowerActions>(&powerCalls_));
  }
  void cleanup() { controller_.reset(); }

  void endOfFileStartsTheNextRow() {
    Fill(3, 0);
    QSignalSpy selected(controller_.get(), &PlaybackController::RowSelected);
    QSignalSpy starting(controller_.get(), &PlaybackController::FileStarting);
    EndOfFile(true);
    QCOMPARE(controller_->Playlist().FirstMarked(), 1);
    QCOMPARE(engine_->calls, QStringList{"Play(" + RowPath(1) + ")"});
    QCOMPARE(controller_->State().Path(), RowPath(1));
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.first().first().toInt(), 1);
    QCOMPARE(starting.count(), 1);
    QCOMPARE(starting.first().first().toBool(), false);
  }

  void desktopNextAndPrevious_data() {
    QTest::addColumn<int>("rowCount");
    QTest::addColumn<int>("markedRow");
    QTest::addColumn<bool>("loop");
    QTest::addColumn<int>("nextRow");      // -1: none
    QTest::addColumn<int>("previousRow");  // -1: none
    QTest::newRow("middle") << 3 << 1 << false << 2 << 0;
    QTest::newRow("first") << 3 << 0 << false << 1 << -1;
    QTest::newRow("last, looping") << 3 << 2 << true << 0 << 1;
    QTest::newRow("last, no looping") << 3 << 2 << false << -1 << 1;
    QTest::newRow("nothing marked") << 2 << -1 << true << 0 << -1;
    QTest::newRow("empty list") << 0 << -1 << true << -1 << -1;
  }
  void desktopNextAndPrevious() {
    QFETCH(int, rowCount);
    QFETCH(int, markedRow);
    QFETCH(bool, loop);
    QFETCH(int, nextRow);
    QFETCH(int, previousRow);
    controller_->SetLoop(loop);
    Fill(rowCount, markedRow);
    QCOMPARE(controller_->State().HasNextRow(), nextRow >= 0);
    QCOMPARE(controller_->State().HasPreviousRow(), previousRow >= 0);

    controller_->Next();
    QCOMPARE(controller_->Playlist().FirstMarked(), nextRow >= 0 ? nextRow : markedRow);
    if (markedRow >= 0) controller_->Playlist().MarkOnly(markedRow);
    engine_->calls.clear();
    controller_->Previous();
    QCOMPARE(engine_->calls.contains("Play(" + RowPath(previousRow) + ")"), previousRow >= 0);
  }

  // Looping changes what comes after the last row, and the desktop hears of it.
  void loopingChangesTheNextRow() {
    controller_->SetLoop(false);
    Fill(2, 1);
    QSignalSpy rows(&controller_->State(), &PlayerState::RowsChanged);
    controller_->SetLoop(true);
    QVERIFY(controller_->State().HasNextRow());
    QCOMPARE(rows.count(), 1);
  }

  void afterTheLastRow_data() {
    QTest::addColumn<PlayerState::AfterPlayback>("action");
    QTest::addColumn<QStringList>("powerCalls");
    QTest::addColumn<int>("quits");
    using After = PlayerState::AfterPlayback;
    QTest::newRow("nothing") << After::Nothing << QStringList() << 0;
    QTest::newRow("quit") << After::Quit << QStringList() << 1;
    QTest::newRow("hibernate") << After::Hibernate << QStringList{"Hibernate"} << 1;
    QTest::newRow("power off") << After::PowerOff << QStringList{"PowerOff"} << 1;
  }
  void afterTheLastRow() {
    QFETCH(PlayerState::AfterPlayback, action);
    QFETCH(QStringList, powerCalls);
    QFETCH(int, quits);
    controller_->SetLoop(false);
    controller_->SetAfterLastRow(action);
    Fill(2, 1);
    QSignalSpy quit(controller_.get(), &PlaybackController::QuitRequested);
    EndOfFile(true);
    QCOMPARE(controller_->State().State(), PlayerState::Playback::Stopped);
    QCOMPARE(controller_->Playlist().FirstMarked(), -1);
    QVERIFY(engine_->calls.isEmpty());
    QCOMPARE(powerCalls_, powerCalls);
    QCOMPARE(quit.count(), quits);
  }

  // A list none of whose files plays comes to rest after one pass instead of looping for ever.
  void loopStopsAfterAPassWithoutPlaying() {
    Fill(2, 0);
    EndOfFile(false);
    QCOMPARE(controller_->Playlist().FirstMarked(), 1);
    EndOfFile(false);
    QCOMPARE(controller_->Playlist().FirstMarked(), -1);
    QCOMPARE(controller_->State().State(), PlayerState::Playback::Stopped);
  }

  void opensFilesOnly() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString film = folder.filePath("film.mp4");
    QFile file(film);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QSignalSpy starting(controller_.get(), &PlaybackController::FileStarting);

    for (const QString& notAFile :
         {folder.path(), folder.filePath("missing.mp4"), QString("http://127.0.0.1/x.mp4")})
      controller_->OpenFile(notAFile);
    QCOMPARE(controller_->Playlist().Count(), 0);
    QVERIFY(engine_->calls.isEmpty());
    QVERIFY(starting.isEmpty());

    controller_->SetVolume(30);
    controller_->OpenFile(film);
    QCOMPARE(controller_->Playlist().Count(), 1);
    QVERIFY(controller_->Playlist().IsNowPlaying(0));
    QCOMPARE(engine_->calls, QStringList({"SetVolume(30)", "Stop", "Play(" + film + ")", "SetVolume(30)"}));
    QCOMPARE(starting.count(), 1);
    QCOMPARE(starting.first().first().toBool(), true);
  }

  // The engine's reads answer 0 throughout: the state has its clock from the events alone.
  void clockFollowsEngineEvents() {
    for (const QString& path : {RowPath(0), RowPath(1), RowPath(0)}) controller_->Playlist().Append(path);
    controller_->StartRow(0);
    const PlayerState& state = controller_->State();
    QSignalSpy times(&state, &PlayerState::TimeChanged);
    engine_->sink(EngineEvent::LengthChanged, 60000);
    QVERIFY(!state.ProgressShown());
    engine_->sink(EngineEvent::TimeChanged, 12000);
    engine_->sink(EngineEvent::PositionChanged, PositionEventValue(0.2f));
    engine_->sink(EngineEvent::TimeChanged, 12000);
    QCOMPARE(state.LengthMs(), qint64(60000));
    QCOMPARE(state.TimeMs(), qint64(12000));
    QCOMPARE(state.Position(), 0.2f);
    QCOMPARE(times.count(), 1);
    QVERIFY(state.ProgressShown());
    const PlaylistModel& rows = controller_->Playlist();
    QCOMPARE(QStringList({rows.Length(0), rows.Length(1), rows.Length(2)}),
             QStringList({"00:01:00", PlaylistModel::kUnknownLength, "00:01:00"}));
    // libVLC reads out a time past the end once it was given one.
    engine_->sink(EngineEvent::TimeChanged, 61000);
    QCOMPARE(state.TimeMs(), qint64(60000));
  }

  void seekShowsItsTargetAtOnce_data() {
    QTest::addColumn<Seek>("seek");
    QTest::addColumn<QString>("engineCall");
    QTest::addColumn<qint64>("targetMs");
    QTest::addColumn<float>("position");
    QTest::newRow("to a time, as the desktop asks")
        << Seek([](PlaybackController& controller) { controller.SeekTo(30000); }) << "SetTime(30000)"
        << qint64(30000) << 0.5f;
    QTest::newRow("by a step") << Seek([](PlaybackController& controller) { controller.SeekBy(3000); })
                               << "SetTime(13000)" << qint64(13000) << float(13000.0 / 60000);
    QTest::newRow("by a step before the start")
        << Seek([](PlaybackController& controller) { controller.SeekBy(-15000); }) << "SetTime(0)"
        << qint64(0) << 0.0f;
    QTest::newRow("to a place on the bar")
        << Seek([](PlaybackController& controller) { controller.SeekToPercent(25); })
        << "SetPositionPercent(25)" << qint64(15000) << 0.25f;
  }
  void seekShowsItsTargetAtOnce() {
    QFETCH(Seek, seek);
    QFETCH(QString, engineCall);
    QFETCH(qint64, targetMs);
    QFETCH(float, position);
    engine_->length = 60000;
    engine_->time = 10000;
    engine_->sink(EngineEvent::LengthChanged, 60000);
    engine_->sink(EngineEvent::TimeChanged, 10000);
    QSignalSpy seeked(&controller_->State(), &PlayerState::Seeked);
    seek(*controller_);
    QCOMPARE(engine_->calls, QStringList{engineCall});
    QCOMPARE(controller_->State().TimeMs(), targetMs);
    QCOMPARE(controller_->State().Position(), position);
    QCOMPARE(seeked.count(), 1);
    QCOMPARE(seeked.first().first().toLongLong(), targetMs);
  }

  // Only the engine knows when its picture's size is known; a closed output shows no picture.
  void pictureSizeFollowsTheEngine() {
    const PlayerState& state = controller_->State();
    engine_->videoSize = QSize(1024, 576);
    engine_->sink(EngineEvent::VideoOutChanged, 1);
    QVERIFY(!state.VideoShown());
    engine_->sink(EngineEvent::VideoSizeChanged, 0);
    QCOMPARE(state.VideoSize(), QSize(1024, 576));
    QVERIFY(state.VideoShown());
    engine_->sink(EngineEvent::VideoOutChanged, 0);
    QVERIFY(state.VideoSize().isEmpty());
    QVERIFY(!state.VideoShown());
  }

  // The engine reporting the slider's volume changes nothing; any other volume is put back.
  void volumeHoldsAgainstOtherSetters() {
    controller_->SetVolume(60);
    engine_->calls.clear();
    engine_->sink(EngineEvent::VolumeChanged, 60);
    QVERIFY(engine_->calls.isEmpty());
    engine_->sink(EngineEvent::VolumeChanged, 100);
    QCOMPARE(engine_->calls, QStringList{"SetVolume(60)"});
  }

 private:
  void Fill(int rowCount, int markedRow) {
    for (int row = 0; row < rowCount; ++row) controller_->Playlist().Append(RowPath(row));
    if (markedRow >= 0) controller_->Playlist().MarkOnly(markedRow);
    engine_->calls.clear();
  }

  // The engine hands its events over on the controller's thread; the next file's refused start
  // reports its error queued.
  void EndOfFile(bool played) {
    if (played) engine_->sink(EngineEvent::TimeChanged, 900);
    engine_->sink(EngineEvent::EndReached, 0);
    QCoreApplication::processEvents();
  }

  std::shared_ptr<FakeEngine::Data> engine_;
  QStringList powerCalls_;
  std::unique_ptr<PlaybackController> controller_;
};

QTEST_MAIN(PlaybackControllerTest)
#include "PlaybackControllerTest.moc"
