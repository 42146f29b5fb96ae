// SPDX-License-Identifier: GPL-3.0-or-later
// The line starts of a subtitle track inside a Matroska file, read with the real mkvtoolnix, and
// why there are none where a track cannot give them.
#include <QSignalSpy>
#include <QtTest>

#include "control/MatroskaSubtitleLines.h"
#include "tests/support/Patience.h"
#include "tests/support/TestMedia.h"

using Starts = QList<qint64>;

class MatroskaSubtitleLinesTest : public QObject {
  Q_OBJECT

 private slots:
  // multi.mkv's second track has lines 3 s apart; formats.mkv holds one line at 0 s in SubRip, ASS
  // and WebVTT.
  void readsTextTracks_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("subtitleIndex");
    QTest::addColumn<qint64>("firstToLast");
    QTest::addColumn<int>("lines");
    QTest::newRow("second SubRip track") << "multi.mkv" << 1 << qint64(3000) << 2;
    QTest::newRow("SubRip") << "formats.mkv" << 0 << qint64(0) << 1;
    QTest::newRow("ASS") << "formats.mkv" << 1 << qint64(0) << 1;
    QTest::newRow("WebVTT") << "formats.mkv" << 2 << qint64(0) << 1;
  }
  void readsTextTracks() {
    QFETCH(QString, file);
    QFETCH(int, subtitleIndex);
    QFETCH(qint64, firstToLast);
    QFETCH(int, lines);
    MatroskaSubtitleLines reader;
    QSignalSpy read(&reader, &MatroskaSubtitleLines::LinesRead);
    reader.Read(TestMedia::Path(file), subtitleIndex);
    QTRY_COMPARE_WITH_TIMEOUT(read.count(), 1, kPatienceMs);
    QCOMPARE(read[0][1].toInt(), subtitleIndex);
    const Starts starts = read[0][2].value<Starts>();
    QCOMPARE(starts.size(), lines);
    QCOMPARE(starts.last() - starts.first(), firstToLast);
    QVERIFY(starts.first() < 100);
    QVERIFY(!reader.IsReading());
  }

  void namesWhyThereAreNone_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("subtitleIndex");
    QTest::addColumn<QString>("reason");
    QTest::newRow("picture subtitles")
        << "vobsub.mkv" << 0 << "Spur im Format VobSub hat keine lesbaren Zeiten";
    QTest::newRow("no such track") << "multi.mkv" << 2 << "keine solche Spur";
    QTest::newRow("MP4") << "text.mp4" << 0 << "keine Matroska-Datei";
    QTest::newRow("missing file") << "missing.mkv" << 0 << "die Datei fehlt";
  }
  void namesWhyThereAreNone() {
    QFETCH(QString, file);
    QFETCH(int, subtitleIndex);
    QFETCH(QString, reason);
    MatroskaSubtitleLines reader;
    QSignalSpy failed(&reader, &MatroskaSubtitleLines::ReadFailed);
    QSignalSpy read(&reader, &MatroskaSubtitleLines::LinesRead);
    reader.Read(TestMedia::Path(file), subtitleIndex);
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, kPatienceMs);
    QCOMPARE(failed[0][2].toString(), reason);
    QCOMPARE(read.count(), 0);
  }

  // Only the last request answers: a track chosen after another is the one whose lines count.
  void aNewReadReplacesTheOneUnderWay() {
    MatroskaSubtitleLines reader;
    QSignalSpy read(&reader, &MatroskaSubtitleLines::LinesRead);
    reader.Read(TestMedia::Path("multi.mkv"), 0);
    reader.Read(TestMedia::Path("formats.mkv"), 2);
    QTRY_COMPARE_WITH_TIMEOUT(read.count(), 1, kPatienceMs);
    QVERIFY(read[0][0].toString().endsWith("formats.mkv"));
    QCOMPARE(read[0][1].toInt(), 2);
  }
};

QTEST_GUILESS_MAIN(MatroskaSubtitleLinesTest)
#include "MatroskaSubtitleLinesTest.moc"
