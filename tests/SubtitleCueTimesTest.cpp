// SPDX-License-Identifier: GPL-3.0-or-later
// The start times of a subtitle file's lines, and the delay that shows the line before or after the one
// on show now.
#include <QtTest>

#include "control/SubtitleCueTimes.h"

using Starts = QList<qint64>;

// Tests two static functions on plain values, without a window or a player. Starts turns the bytes
// of a subtitle file into start times in milliseconds, ascending and without repeats.
// DelayToShowLine takes such a list, the playing time, the present delay and a step of 1 or -1,
// and gives the delay that puts the neighbouring line on show now, or nothing if there is none.
class SubtitleCueTimesTest : public QObject {
  Q_OBJECT

 private slots:
  void starts_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<Starts>("starts");
    // Covers a byte order mark, CRLF ends and a short fraction: ",5" is half a second, so
    // 01:00:03,5 gives 3600000 + 3500 = 3603500.
    QTest::newRow("SubRip") << QByteArray(
                                   "\xef\xbb\xbf"
                                   "1\r\n00:00:02,000 --> 00:00:06,000\r\nEins\r\n\r\n"
                                   "2\r\n01:00:03,5 --> 01:00:04,000\r\nZwei\r\n")
                            << Starts{2000, 3603500};
    // Hours may be left out, a cue may have a name above it, and settings may follow the end time.
    QTest::newRow("WebVTT") << QByteArray(
                                   "WEBVTT\n\n00:01.250 --> 00:02.000\nEins\n\nzwei\n00:00:05.000 --> "
                                   "00:00:07.000 align:start\nZwei\n")
                            << Starts{1250, 5000};
    // Fractions are hundredths here, so .50 is 500 ms. The events stand out of order in the text
    // and come back sorted; the Comment event is left out.
    QTest::newRow("SubStation Alpha")
        << QByteArray(
               "[Events]\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n"
               "Dialogue: 0,0:00:04.50,0:00:06.00,Default,,0,0,0,,Zwei\n"
               "Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,Eins\n"
               "Comment: 0,0:00:03.00,0:00:04.00,Default,,0,0,0,,nicht\n")
        << Starts{1000, 4500};
    QTest::newRow("each start once")
        << QByteArray("00:00:01,000 --> 00:00:02,000\nA\n00:00:01,000 --> 00:00:03,000\nB\n") << Starts{1000};
    QTest::newRow("no lines") << QByteArray("just text\n-->\n") << Starts{};
  }
  void starts() {
    QFETCH(QByteArray, text);
    QFETCH(Starts, starts);
    QCOMPARE(SubtitleCueTimes::Starts(text), starts);
  }

  // Lines start at 10, 20 and 30 s.
  void delayToShowLine_data() {
    QTest::addColumn<qint64>("timeMs");
    QTest::addColumn<qint64>("delayMs");
    QTest::addColumn<int>("step");
    QTest::addColumn<std::optional<qint64>>("delay");
    QTest::newRow("next, before the first") << qint64(5000) << qint64(0) << 1 << std::optional<qint64>(-5000);
    QTest::newRow("next, in the first") << qint64(12000) << qint64(0) << 1 << std::optional<qint64>(-8000);
    QTest::newRow("previous, in the second")
        << qint64(22000) << qint64(0) << -1 << std::optional<qint64>(12000);
    // A delay of 5 s means the file is at 22 - 5 = 17 s, within the first line. The next starts at
    // 20 s, so the new delay is 22 - 20 = 2 s.
    QTest::newRow("under a delay") << qint64(22000) << qint64(5000) << 1 << std::optional<qint64>(2000);
    // Takes the result of "next, in the first" as its delay: 12 + 8 = 20 s is exactly the second
    // line's start and counts as within it, so the step goes on to 30 s.
    QTest::newRow("again: the one after")
        << qint64(12000) << qint64(-8000) << 1 << std::optional<qint64>(-18000);
    QTest::newRow("again: the one before") << qint64(22000) << qint64(12000) << -1 << std::optional<qint64>();
    QTest::newRow("none after the last") << qint64(35000) << qint64(0) << 1 << std::optional<qint64>();
    QTest::newRow("none before the first") << qint64(5000) << qint64(0) << -1 << std::optional<qint64>();
  }
  void delayToShowLine() {
    QFETCH(qint64, timeMs);
    QFETCH(qint64, delayMs);
    QFETCH(int, step);
    QFETCH(std::optional<qint64>, delay);
    QCOMPARE(SubtitleCueTimes::DelayToShowLine({10000, 20000, 30000}, timeMs, delayMs, step), delay);
  }
};

QTEST_MAIN(SubtitleCueTimesTest)
#include "SubtitleCueTimesTest.moc"
