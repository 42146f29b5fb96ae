// SPDX-License-Identifier: GPL-3.0-or-later
// Time text, times kept inside the file and the rounding of the position bar's value.
#include <QtTest>

#include "playback/MediaTime.h"

// Table tests for three free functions that keep no state: each row gives an input and the exact
// result expected. The rows sit at the edges, where rounding, wrapping or a missing length would
// show.
class MediaTimeTest : public QObject {
  Q_OBJECT

 private slots:
  void timeText_data() {
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << qint64(0) << "00:00:00";
    // 3725 s are 1 h (3600 s), 2 min (120 s) and 5 s.
    QTest::newRow("hour, minutes, seconds") << qint64(3725000) << "01:02:05";
    // Milliseconds are cut off, not rounded: rounding up would show 24:00:00.
    QTest::newRow("last millisecond of a day") << qint64(86399999) << "23:59:59";
    // Hours run on past a day: 90061 s are 25 h and 61 s.
    QTest::newRow("a day and an hour") << qint64(90061000) << "25:01:01";
    QTest::newRow("a hundred hours") << qint64(1000) * 3600 * 100 << "100:00:00";
    QTest::newRow("negative") << qint64(-5) << "00:00:00";
    QTest::newRow("a second short of ten") << qint64(9999) << "00:00:09";
    // The milliseconds, about 8.6 * 10^12, and even the whole seconds exceed 32 bits. The leading
    // qint64 makes the product itself 64 bits wide.
    QTest::newRow("hours past int") << qint64(1000) * 3600 * (24 * 100000 + 7) << "2400007:00:00";
  }
  void timeText() {
    QFETCH(qint64, ms);
    QFETCH(QString, text);
    QCOMPARE(FormatMediaTime(ms), text);
  }

  void clampToMedia_data() {
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<qint64>("length");
    QTest::addColumn<qint64>("clamped");
    QTest::newRow("inside") << qint64(2000) << qint64(30000) << qint64(2000);
    QTest::newRow("before the start") << qint64(-2000) << qint64(30000) << qint64(0);
    QTest::newRow("past the end") << qint64(28907000) << qint64(30000) << qint64(30000);
    // A length of 0 sets no upper bound, so the time passes unchanged.
    QTest::newRow("length unknown") << qint64(28907000) << qint64(0) << qint64(28907000);
    // A negative length counts as unknown too, yet the lower bound of 0 still holds.
    QTest::newRow("length unknown, before the start") << qint64(-1) << qint64(-1) << qint64(0);
  }
  void clampToMedia() {
    QFETCH(qint64, ms);
    QFETCH(qint64, length);
    QFETCH(qint64, clamped);
    QCOMPARE(ClampToMedia(ms, length), clamped);
  }

  void barValue_data() {
    QTest::addColumn<double>("perMille");
    QTest::addColumn<int>("value");
    // Ties go to the even neighbour: 500.5 gives 500, but 501.5 gives 502.
    QTest::newRow("half to even below") << 500.5 << 500;
    QTest::newRow("half to even above") << 501.5 << 502;
    QTest::newRow("half of zero") << 0.5 << 0;
    QTest::newRow("just above half") << 139.6 << 140;
    QTest::newRow("just below half") << 999.49 << 999;
    // The function only rounds; keeping the value within the bar's range is not its task.
    QTest::newRow("negative stays below range") << -1000.0 << -1000;
    QTest::newRow("negative half to even") << -2.5 << -2;
  }
  void barValue() {
    QFETCH(double, perMille);
    QFETCH(int, value);
    QCOMPARE(RoundHalfToEven(perMille), value);
  }
};

// Pure functions need no application object and no event loop.
QTEST_APPLESS_MAIN(MediaTimeTest)
#include "MediaTimeTest.moc"
