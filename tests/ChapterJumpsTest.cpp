// SPDX-License-Identifier: GPL-3.0-or-later
// Where the chapter keys jump: the next start, the start of the chapter playing or, early in a
// chapter, of the one before; a time just short of a start counts as in that chapter.
#include <QtTest>

#include "control/ChapterJumps.h"

namespace {

const QList<MediaChapter> kChapters = {{0, "Vorspann"}, {10000, "Mitte"}, {20000, "Abspann"}};

}  // namespace

class ChapterJumpsTest : public QObject {
  Q_OBJECT

 private slots:
  void jumps_data() {
    QTest::addColumn<qint64>("nowMs");
    QTest::addColumn<qint64>("nextMs");      // -1: none
    QTest::addColumn<qint64>("previousMs");  // -1: none
    QTest::newRow("at the start") << qint64(0) << qint64(10000) << qint64(0);
    QTest::newRow("late in the first") << qint64(8000) << qint64(10000) << qint64(0);
    QTest::newRow("early in the second") << qint64(11000) << qint64(20000) << qint64(0);
    QTest::newRow("late in the second") << qint64(15000) << qint64(20000) << qint64(10000);
    QTest::newRow("landed just short of the second") << qint64(9950) << qint64(20000) << qint64(0);
    QTest::newRow("in the last") << qint64(25000) << qint64(-1) << qint64(20000);
  }
  void jumps() {
    QFETCH(qint64, nowMs);
    QFETCH(qint64, nextMs);
    QFETCH(qint64, previousMs);
    QCOMPARE(ChapterJumps::Next(kChapters, nowMs).value_or(-1), nextMs);
    QCOMPARE(ChapterJumps::Previous(kChapters, nowMs).value_or(-1), previousMs);
  }

  void aFileWithoutChaptersHasNoJumps() {
    QCOMPARE(ChapterJumps::Next({}, 5000), std::nullopt);
    QCOMPARE(ChapterJumps::Previous({}, 5000), std::nullopt);
  }

  void onlyChaptersWithinTheFileCount_data() {
    QTest::addColumn<qint64>("lengthMs");
    QTest::addColumn<int>("inFile");
    QTest::newRow("all within") << qint64(30000) << 3;
    QTest::newRow("one at the end") << qint64(20000) << 2;
    QTest::newRow("one past the end") << qint64(15000) << 2;
    QTest::newRow("length unknown") << qint64(0) << 3;
  }
  void onlyChaptersWithinTheFileCount() {
    QFETCH(qint64, lengthMs);
    QFETCH(int, inFile);
    QCOMPARE(ChapterJumps::InFile(kChapters, lengthMs), kChapters.mid(0, inFile));
  }

  // Before the first chapter's start there is no chapter playing to go back to.
  void beforeTheFirstChapter() {
    const QList<MediaChapter> chapters = {{5000, "Eins"}, {9000, "Zwei"}};
    QCOMPARE(ChapterJumps::Previous(chapters, 1000), std::nullopt);
    QCOMPARE(ChapterJumps::Next(chapters, 1000), std::optional<qint64>(5000));
  }
};

QTEST_APPLESS_MAIN(ChapterJumpsTest)
#include "ChapterJumpsTest.moc"
