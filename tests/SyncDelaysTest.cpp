// SPDX-License-Identifier: GPL-3.0-or-later
// The subtitle and sound delays without any window: the steps, their notices, the file they belong
// to, and how they go on with the position where the file was left off.
#include <QFile>
#include <QSignalSpy>
#include <QtTest>

#include "control/PlaybackController.h"
#include "tests/support/FakeEngine.h"
#include "tests/support/FreshUserFolders.h"
#include "tests/support/Patience.h"
#include "tests/support/RecordingPowerActions.h"
#include "tests/support/TestMedia.h"

using Steps = QList<std::pair<char, qint64>>;  // 's' subtitles or 'a' sound, and the step

// Tests the controller against a test engine whose data the test holds too: through engine_ a test
// sets what the engine answers, reads the calls it got and sends its events by sink. The data and
// the folders outlive a controller, so a second controller meets what the first one left behind.
class SyncDelaysTest : public QObject {
  Q_OBJECT

 private slots:
  // The folders come before the first controller, because the store of positions lies in them.
  // Tests begin with film.mp4 opened but its Playing event not yet sent.
  void init() {
    folders_ = std::make_unique<FreshUserFolders>();
    engine_ = std::make_shared<FakeEngine::Data>();
    NewRun();
    Start("film.mp4");
  }
  // The controller ends while folders_ still exists, since ending one writes the position to the
  // store there.
  void cleanup() { controller_.reset(); }

  void seconds_data() {
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<QString>("text");
    QTest::newRow("later") << qint64(300) << "+0,3 s";
    // The sign is the minus sign U+2212, not a hyphen, and the decimal mark is a comma. Zero
    // carries no sign.
    QTest::newRow("earlier") << qint64(-200) << "\u22120,2 s";
    QTest::newRow("none") << qint64(0) << "0,0 s";
    QTest::newRow("seconds") << qint64(12300) << "+12,3 s";
  }
  void seconds() {
    QFETCH(qint64, ms);
    QFETCH(QString, text);
    QCOMPARE(SyncDelays::Seconds(ms), text);
  }

  void stepsAddUpWithANotice_data() {
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QString>("notice");
    // The engine gets the sum and not the step: three steps of 100 arrive as 100, 200 and 300.
    QTest::newRow("subtitles later") << Steps{{'s', 100}, {'s', 100}, {'s', 100}}
                                     << QStringList{"SetSubtitleDelay(100)", "SetSubtitleDelay(200)",
                                                    "SetSubtitleDelay(300)"}
                                     << "Untertitel-Versatz: +0,3 s";
    QTest::newRow("subtitles back to none")
        << Steps{{'s', 1000}, {'s', -1000}} << QStringList{"SetSubtitleDelay(1000)", "SetSubtitleDelay(0)"}
        << "Untertitel-Versatz: 0,0 s";
    QTest::newRow("sound earlier") << Steps{{'a', -100}, {'a', -100}}
                                   << QStringList{"SetAudioDelay(-100)", "SetAudioDelay(-200)"}
                                   << "Ton-Versatz: \u22120,2 s";
    // The sound step starts from 0 although the subtitles stand at 1000, and its notice speaks of
    // the sound alone.
    QTest::newRow("each its own") << Steps{{'s', 1000}, {'a', 100}}
                                  << QStringList{"SetSubtitleDelay(1000)", "SetAudioDelay(100)"}
                                  << "Ton-Versatz: +0,1 s";
  }
  void stepsAddUpWithANotice() {
    QFETCH(Steps, steps);
    QFETCH(QStringList, calls);
    QFETCH(QString, notice);
    QSignalSpy notices(controller_.get(), &PlaybackController::Notice);
    for (auto [what, step] : steps)
      what == 's' ? controller_->ShiftSubtitles(step) : controller_->ShiftSound(step);
    QCOMPARE(engine_->calls, calls);
    QCOMPARE(notices.count(), steps.size());
    QCOMPARE(notices.last().first().toString(), notice);
  }

  void clearingSetsBothToNone() {
    controller_->ShiftSubtitles(300);
    controller_->ShiftSound(-200);
    // Drops the calls of the two steps, so that the comparison below sees those of ClearDelays
    // alone.
    engine_->calls.clear();
    QSignalSpy notices(controller_.get(), &PlaybackController::Notice);
    controller_->ClearDelays();
    QCOMPARE(engine_->calls, QStringList({"SetSubtitleDelay(0)", "SetAudioDelay(0)"}));
    QCOMPARE(controller_->Delays(), SyncDelays{});
    QCOMPARE(notices.first().first().toString(), "Untertitel- und Ton-Versatz: 0,0 s");
  }

  // The engine's fresh player has none; the controller steps from none as well.
  void theNextFileStartsWithout() {
    controller_->ShiftSubtitles(300);
    controller_->ShiftSound(300);
    Start("other.mp4");
    QCOMPARE(controller_->Delays(), SyncDelays{});
    engine_->sink(EngineEvent::Playing, 0);
    // With both delays at 0 the Playing event sends neither of them.
    QCOMPARE(engine_->calls.filter("Delay"), QStringList());
    controller_->ShiftSubtitles(100);
    // 100 and not 400: the 300 of the first file is gone from the sum.
    QCOMPARE(engine_->calls.filter("Delay"), QStringList{"SetSubtitleDelay(100)"});
  }

  // libVLC takes a delay only once the file is open.
  void aDelaySetWhileOpeningHoldsOnceItPlays() {
    // Start sends no Playing event, so the file still counts as opening at this step.
    controller_->ShiftSubtitles(-500);
    engine_->calls.clear();
    engine_->sink(EngineEvent::Playing, 0);
    // One delay other than 0 is enough to send both, the sound's 0 included.
    QCOMPARE(engine_->calls.filter("Delay"), QStringList({"SetSubtitleDelay(-500)", "SetAudioDelay(0)"}));
  }

  void delaysGoOnWithThePosition_data() {
    QTest::addColumn<qint64>("subtitleMs");
    QTest::addColumn<qint64>("soundMs");
    QTest::addColumn<QString>("notice");
    // The line ends with the subtitle delay, then the sound delay, in milliseconds. When both are
    // 0 it ends with the file name, so "film.mp4\n" shows that no numbers were written.
    QTest::addColumn<QByteArray>("storedLineEnd");
    QTest::newRow("both") << qint64(300) << qint64(-200)
                          << "Fortgesetzt bei 00:00:45 · Untertitel +0,3 s · Ton \u22120,2 s · Pos1: von vorn"
                          << QByteArray("film.mp4 300 -200\n");
    QTest::newRow("subtitles") << qint64(500) << qint64(0)
                               << "Fortgesetzt bei 00:00:45 · Untertitel +0,5 s · Pos1: von vorn"
                               << QByteArray("film.mp4 500 0\n");
    QTest::newRow("none") << qint64(0) << qint64(0) << "Fortgesetzt bei 00:00:45 · Pos1: von vorn"
                          << QByteArray("film.mp4\n");
  }
  void delaysGoOnWithThePosition() {
    QFETCH(qint64, subtitleMs);
    QFETCH(qint64, soundMs);
    QFETCH(QString, notice);
    QFETCH(QByteArray, storedLineEnd);
    if (subtitleMs != 0) controller_->ShiftSubtitles(subtitleMs);
    if (soundMs != 0) controller_->ShiftSound(soundMs);
    // 45 s into 120 s counts as left off, and the controller reads both values from the engine as
    // it ends. They must be set before NewRun.
    engine_->length = 120000;
    engine_->time = 45000;
    NewRun();
    // Read without waiting: the old controller must have finished writing by the time NewRun
    // returns.
    QFile store(folders_->FilePath("state/kinorama/resume-positions"));
    QVERIFY(store.open(QIODevice::ReadOnly));
    QVERIFY2(store.readAll().endsWith(storedLineEnd), qPrintable(storedLineEnd));

    Start("film.mp4");
    // The spy has to exist before the event, or the notice of going on could be missed.
    QSignalSpy notices(controller_.get(), &PlaybackController::Notice);
    engine_->sink(EngineEvent::Playing, 0);
    // The store answers from its worker.
    QTRY_COMPARE(notices.count(), 1);
    QCOMPARE(notices.first().first().toString(), notice);
    QCOMPARE(controller_->Delays(), (SyncDelays{subtitleMs, soundMs}));
    // The position is set before the delays, and the comparison below keeps that order. If just
    // one delay is set, the other goes along as 0.
    QStringList expected{"SetTime(45000)"};
    if (subtitleMs != 0 || soundMs != 0)
      expected << QString("SetSubtitleDelay(%1)").arg(subtitleMs)
               << QString("SetAudioDelay(%1)").arg(soundMs);
    QCOMPARE(engine_->calls, expected);
  }

  // Not remembered when the file is not: the delays go with the position.
  void aFileNotLeftOffForgetsItsDelays() {
    controller_->ShiftSubtitles(300);
    engine_->length = 120000;
    // At 5 s of 120 s the position is not kept, unlike the 45 s of the test above, so neither
    // SetTime nor a delay may follow.
    engine_->time = 5000;
    NewRun();
    Start("film.mp4");
    engine_->sink(EngineEvent::Playing, 0);
    QCOMPARE(controller_->Delays(), SyncDelays{});
    QCOMPARE(engine_->calls, QStringList());
  }

  // The line at 20 s of a subtitle file added to the film, at 5 s.
  void syncsToTheLineOfAnAddedFile_data() {
    // The id of the chosen subtitle track: 3 is the added file, 2 a track of the film itself, -1
    // none.
    QTest::addColumn<int>("chosenTrack");
    QTest::addColumn<int>("step");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QString>("notice");
    // The line starts at 20000 and the film stands at 5000, so the delay is 5000 - 20000 = -15000.
    QTest::newRow("next") << 3 << 1 << QStringList{"SetSubtitleDelay(-15000)"}
                          << "Untertitel-Versatz: \u221215,0 s";
    QTest::newRow("none before") << 3 << -1 << QStringList{} << "Keine Untertitel-Zeile davor";
    QTest::newRow("a track of the film")
        << 2 << 1 << QStringList{}
        << "Zeiten der Untertitel-Zeilen unbekannt: nur bei Untertitel-Dateien und Matroska-Textspuren";
    QTest::newRow("subtitles off") << -1 << 1 << QStringList{}
                                   << "Zeiten der Untertitel-Zeilen unbekannt: keine Untertitel gewählt";
  }
  void syncsToTheLineOfAnAddedFile() {
    QFETCH(int, chosenTrack);
    QFETCH(int, step);
    QFETCH(QStringList, calls);
    QFETCH(QString, notice);
    const QString subtitles = folders_->FilePath("film.de.srt");
    QFile file(subtitles);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("1\n00:00:20,000 --> 00:00:25,000\nZeile\n");
    file.close();
    // Start cleared the calls in init, so the one Play( awaited next comes from this opening.
    controller_->OpenFiles({folders_->FilePath("film.mp4"), subtitles});
    QTRY_COMPARE(engine_->calls.filter("Play(").size(), 1);
    engine_->sink(EngineEvent::Playing, 0);
    QCOMPARE(engine_->calls.filter("AddSubtitleFile"), QStringList{"AddSubtitleFile(" + subtitles + ")"});
    // The test engine lists what it is given, so the track of the added file is entered by hand.
    // The ids are not positions: id 3 stands at index 2.
    engine_->subtitles = {{-1, "Disable"}, {2, "Track 1"}, {3, "film.de.srt"}};
    engine_->currentSubtitle = chosenTrack;
    engine_->time = 5000;
    engine_->calls.clear();
    QSignalSpy notices(controller_.get(), &PlaybackController::Notice);
    controller_->SyncSubtitlesToLine(step);
    QCOMPARE(engine_->calls, calls);
    // The cases that cannot sync leave the engine alone but still give one notice.
    QCOMPARE(notices.count(), 1);
    QCOMPARE(notices.first().first().toString(), notice);
  }

  // A Matroska text track's lines are read by mkvtoolnix, once for the file: the line at 20 s of
  // lines.mkv's second subtitle track, asked for at 5 s, starts at 5 s though the answer comes later.
  void syncsToTheLineOfAMatroskaTrack() {
    controller_->OpenFiles({TestMedia::Path("lines.mkv")});
    QTRY_COMPARE(engine_->calls.filter("Play(").size(), 1);
    engine_->sink(EngineEvent::Playing, 0);
    engine_->subtitles = {{-1, "Disable"}, {2, "Track 1"}, {3, "Track 2"}};
    engine_->currentSubtitle = 3;
    engine_->time = 5000;
    engine_->calls.clear();
    QSignalSpy notices(controller_.get(), &PlaybackController::Notice);

    controller_->SyncSubtitlesToLine(1);
    // The time moves on before the answer can arrive. The delay must count from the moment of
    // asking: 5000 - 20000 = -15000, where 7000 would give -13000.
    engine_->time = 7000;
    QTRY_COMPARE_WITH_TIMEOUT(notices.count(), 2, kPatienceMs);
    QCOMPARE(notices[0][0].toString(), "Zeiten der Untertitel-Zeilen werden gelesen …");
    QCOMPARE(notices[1][0].toString(), "Untertitel-Versatz: \u221215,0 s");
    QCOMPARE(engine_->calls, QStringList{"SetSubtitleDelay(-15000)"});

    // At 7 s the line of 20 s is on show; the one before it, of 2 s, is known at once.
    controller_->SyncSubtitlesToLine(-1);
    // No waiting here, because the lines read for the first request are still at hand. The new
    // delay is 7000 - 2000 = 5000; it replaces the -15000 and is not added to it.
    QCOMPARE(notices.count(), 3);
    QCOMPARE(notices[2][0].toString(), "Untertitel-Versatz: +5,0 s");
    QCOMPARE(engine_->calls.last(), "SetSubtitleDelay(5000)");
  }

  void nothingWithoutAFile() {
    // Start set this to true; without a player the four requests below must give neither call nor
    // notice.
    engine_->hasPlayer = false;
    QSignalSpy notices(controller_.get(), &PlaybackController::Notice);
    controller_->ShiftSubtitles(100);
    controller_->ShiftSound(100);
    controller_->ClearDelays();
    controller_->SyncSubtitlesToLine(1);
    QCOMPARE(engine_->calls, QStringList());
    QCOMPARE(notices.count(), 0);
  }

 private:
  // A run ends as the program's does, with the file still open.
  void NewRun() {
    // The old controller has to be gone before the next is made. Assigning alone would build the
    // new one first, while the old had not yet written its position.
    controller_.reset();
    controller_ = std::make_unique<PlaybackController>(std::make_unique<FakeEngine>(engine_),
                                                       std::make_unique<RecordingPowerActions>(&powerCalls_));
  }

  // A file once made stays as it is, so that the store still knows it.
  void Start(const QString& name) {
    const QString path = folders_->FilePath(name);
    QFile file(path);
    if (!file.exists()) QVERIFY(file.open(QIODevice::WriteOnly));
    controller_->OpenFile(path);
    // The controller may open the file later than OpenFile returns, so the call is awaited before
    // the engine's state is set.
    QTRY_VERIFY(engine_->calls.contains("Play(" + path + ")"));
    engine_->hasPlayer = true;
    engine_->state = EngineState::Playing;
    // Leaves the test with an empty list, so it compares just the calls it causes itself.
    engine_->calls.clear();
  }

  std::unique_ptr<FreshUserFolders> folders_;
  std::shared_ptr<FakeEngine::Data> engine_;
  // RecordingPowerActions keeps a pointer to this list. It is declared before controller_ and so
  // is destroyed after it.
  QStringList powerCalls_;
  std::unique_ptr<PlaybackController> controller_;
};

QTEST_MAIN(SyncDelaysTest)
#include "SyncDelaysTest.moc"
