// SPDX-License-Identifier: GPL-3.0-or-later
// Where a file was left off: taken up once when the same file plays again, and said so; nothing near
// either end, after the file ended or when it starts from its beginning; a store that cannot be
// written is told once a run, with its reason. The caller's thread never waits for the store: a store
// locked by another or a huge one leaves its event loop turning.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "control/LeftOffMemory.h"
#include "platform/FileLock.h"
#include "tests/support/Patience.h"

namespace {

constexpr qint64 kLengthMs = 120000;
constexpr qint64 kMiddleMs = 45000;

}  // namespace

class LeftOffMemoryTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
    film_ = folder_->filePath("film.mp4");
    otherFilm_ = folder_->filePath("other.mp4");
    for (const QString& path : {film_, otherFilm_}) {
      QFile file(path);
      QVERIFY(file.open(QIODevice::WriteOnly));
      QCOMPARE(file.write("frames"), 6);
    }
    notices_.clear();
    seeks_.clear();
    memory_ = MakeMemory();
  }

  void aFileGoesOnWhereItWasLeftOff() {
    memory_->LeftOff(film_, kMiddleMs, kLengthMs);
    memory_->FileStarting(film_);
    GoOn();
    QTRY_COMPARE(seeks_, QList<qint64>{kMiddleMs});
    QCOMPARE(notices_, QStringList{"Fortgesetzt bei 00:00:45 · Pos1: von vorn"});
    GoOn();
    QCOMPARE(seeks_.size(), 1);
    QCOMPARE(notices_.size(), 1);
  }

  void whatIsNotTakenUp_data() {
    QTest::addColumn<qint64>("leftOffAtMs");
    QTest::addColumn<bool>("ended");
    QTest::addColumn<bool>("fromBeginning");
    QTest::addColumn<bool>("otherFile");
    QTest::newRow("near its start") << qint64(10000) << false << false << false;
    QTest::newRow("near its end") << kLengthMs - 10000 << false << false << false;
    QTest::newRow("ended since") << kMiddleMs << true << false << false;
    QTest::newRow("started from its beginning") << kMiddleMs << false << true << false;
    QTest::newRow("another file starts") << kMiddleMs << false << false << true;
  }
  void whatIsNotTakenUp() {
    QFETCH(qint64, leftOffAtMs);
    QFETCH(bool, ended);
    QFETCH(bool, fromBeginning);
    QFETCH(bool, otherFile);
    memory_->LeftOff(film_, leftOffAtMs, kLengthMs);
    if (ended) memory_->Ended(film_);
    memory_->FileStarting(otherFile ? otherFilm_ : film_);
    if (fromBeginning) memory_->StartFromBeginning();
    GoOn();
    QTRY_VERIFY(memory_->KnowsWhereToStart());
    QVERIFY(seeks_.isEmpty());
    QVERIFY(notices_.isEmpty());
  }

  // The file is shorter than where it was left off (another file by the same name, size and time),
  // or its length is not known yet.
  void onlyAPlaceWithinTheFileIsTakenUp_data() {
    QTest::addColumn<qint64>("lengthMs");
    QTest::addColumn<bool>("takenUp");
    QTest::newRow("past the end") << kMiddleMs - 1000 << false;
    QTest::newRow("at the end") << kMiddleMs << false;
    QTest::newRow("within") << kMiddleMs + 1000 << true;
    QTest::newRow("length unknown") << qint64(0) << true;
  }
  void onlyAPlaceWithinTheFileIsTakenUp() {
    QFETCH(qint64, lengthMs);
    QFETCH(bool, takenUp);
    memory_->LeftOff(film_, kMiddleMs, kLengthMs);
    memory_->FileStarting(film_);
    GoOn(lengthMs);
    QTRY_VERIFY(memory_->KnowsWhereToStart());
    QCOMPARE(seeks_, takenUp ? QList<qint64>{kMiddleMs} : QList<qint64>{});
    QCOMPARE(notices_.size(), takenUp ? 1 : 0);
  }

  // The next run knows it as well.
  void theNextRunTakesItUp() {
    memory_->LeftOff(film_, kMiddleMs, kLengthMs);
    memory_.reset();
    LeftOffMemory nextRun(folder_->filePath("resume-positions"), [](const QString&) {});
    nextRun.FileStarting(film_);
    nextRun.GoOnWhereLeftOff(kLengthMs, [this](qint64 ms) { seeks_.append(ms); });
    QTRY_COMPARE(seeks_, QList<qint64>{kMiddleMs});
  }

  // Another player holds the store's lock: the caller goes on at once, and the change is written
  // once the lock is let go.
  void aLockedStoreDoesNotHoldUpTheCaller() {
    auto held = std::make_unique<FileLock>(QFile::encodeName(folder_->filePath("resume-positions.lock")), 0);
    QVERIFY(held->IsHeld());
    memory_->LeftOff(film_, kMiddleMs, kLengthMs);
    int ticks = 0;
    QTimer heartbeat;
    connect(&heartbeat, &QTimer::timeout, this, [&] {
      ++ticks;
      held.reset();
    });
    heartbeat.start(10);
    QTRY_VERIFY(ticks > 0);
    memory_->FileStarting(film_);
    GoOn();
    QTRY_COMPARE(seeks_, QList<qint64>{kMiddleMs});
    QCOMPARE(notices_.size(), 1);
  }

  // A store of a million lines (damaged, or made by someone else) is read while the caller's event
  // loop turns, and the file is found in it.
  void aHugeStoreIsReadAside() {
    memory_->LeftOff(film_, kMiddleMs, kLengthMs);
    memory_.reset();
    const QString store = folder_->filePath("resume-positions");
    QFile file(store);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QList<QByteArray> lines = file.readAll().split('\n');
    file.close();
    QCOMPARE(lines.size(), 3);
    QByteArray huge = lines[0] + '\n';
    for (int line = 0; line < 1000000; ++line) huge += "1 0 0 /x\n";
    huge += lines[1] + '\n';
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(huge), huge.size());
    file.close();

    memory_ = MakeMemory();
    int ticks = 0;
    QTimer heartbeat;
    connect(&heartbeat, &QTimer::timeout, this, [&] { ++ticks; });
    heartbeat.start(0);
    int ticksAtSeek = -1;
    memory_->FileStarting(film_);
    memory_->GoOnWhereLeftOff(kLengthMs, [&](qint64 ms) {
      seeks_.append(ms);
      ticksAtSeek = ticks;
    });
    QTRY_COMPARE_WITH_TIMEOUT(seeks_, QList<qint64>{kMiddleMs}, kPatienceMs);
    QVERIFY2(ticksAtSeek > 0, "the event loop waited for the store");
  }

  void aFailedWriteIsToldOnce() {
    QVERIFY(QDir().mkpath(folder_->filePath("resume-positions")));
    memory_->LeftOff(film_, kMiddleMs, kLengthMs);
    memory_->LeftOff(otherFilm_, kMiddleMs, kLengthMs);
    QTRY_VERIFY(!notices_.isEmpty());
    memory_.reset();
    QCoreApplication::processEvents();
    QCOMPARE(notices_, QStringList{"Wiedergabepositionen nicht gespeichert: " + qt_error_string(EISDIR)});
  }

 private:
  std::unique_ptr<LeftOffMemory> MakeMemory() {
    return std::make_unique<LeftOffMemory>(folder_->filePath("resume-positions"),
                                           [this](const QString& notice) { notices_.append(notice); });
  }

  void GoOn(qint64 lengthMs = kLengthMs) {
    memory_->GoOnWhereLeftOff(lengthMs, [this](qint64 ms) { seeks_.append(ms); });
  }

  std::unique_ptr<QTemporaryDir> folder_;
  QString film_;
  QString otherFilm_;
  std::unique_ptr<LeftOffMemory> memory_;
  QStringList notices_;
  QList<qint64> seeks_;
};

QTEST_GUILESS_MAIN(LeftOffMemoryTest)
#include "LeftOffMemoryTest.moc"
