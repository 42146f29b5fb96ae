// SPDX-License-Identifier: GPL-3.0-or-later
// The key frames of MP4 files, where ffprobe places them; nothing for other or damaged files.
#include <sys/stat.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/NativeFileName.h"
#include "playback/Mp4KeyFrames.h"
#include "tests/support/ClipNamedInBytes.h"
#include "tests/support/TestMedia.h"

namespace {

// The decoding times of the key frames as ffprobe reads them, those before the start at 0.
std::vector<qint64> FfprobeKeyFrameTimes(const QString& path) {
  QProcess probe;
  // Each packet gives one line with its decoding time in seconds and its flags, such as
  // "1.000000,K__".
  probe.start("ffprobe", {"-v", "error", "-select_streams", "v:0", "-show_entries", "packet=dts_time,flags",
                          "-of", "csv=p=0", path});
  // Also the way out when ffprobe cannot be started; the empty list then fails the count in the
  // test.
  if (!probe.waitForFinished(60'000)) return {};
  std::vector<qint64> times;
  for (const QByteArray& line : probe.readAllStandardOutput().split('\n')) {
    const QList<QByteArray> fields = line.split(',');
    // The output ends in a newline, so the last piece is empty and has a single field.
    if (fields.size() < 2 || !fields[1].startsWith('K')) continue;
    // Seconds become the nearest millisecond: 1.0416 gives floor(1042.1) = 1042, and -0.08 gives
    // -80, which is raised to 0.
    times.push_back(qMax(qint64(0), qint64(std::floor(fields[0].toDouble() * 1000 + 0.5))));
  }
  return times;
}

QString Describe(const std::vector<qint64>& times) {
  QStringList text;
  for (qint64 ms : times) text << QString::number(ms);
  return text.join(' ');
}

}  // namespace

// Compares the parser with an independent reader for good files and expects an empty list, not an
// error, for everything it cannot use.
class Mp4KeyFramesTest : public QObject {
  Q_OBJECT

 private slots:
  void foundWhereFfprobeFindsThem_data() {
    QTest::addColumn<QString>("clip");
    QTest::addColumn<int>("count");
    QTest::newRow("a key frame every second") << "keyframes.mp4" << 10;
    QTest::newRow("B-frames, forced key frames, edit list") << "bframes.mp4" << 4;
    QTest::newRow("with sound, key frames 25 s apart") << "long.mp4" << 3;
  }
  void foundWhereFfprobeFindsThem() {
    QFETCH(QString, clip);
    QFETCH(int, count);
    const std::vector<qint64> expected = FfprobeKeyFrameTimes(TestMedia::Path(clip));
    // The fixed count guards the comparison: without it, a failed ffprobe and a failed parser
    // would agree on an empty list.
    QCOMPARE(int(expected.size()), count);
    const std::vector<qint64> found = Mp4KeyFrames::TimesMs(TestMedia::Path(clip));
    // The sizes must match before the loop below uses one index for both lists.
    QVERIFY2(found.size() == expected.size(), qPrintable(Describe(found) + " / " + Describe(expected)));
    for (std::size_t i = 0; i < found.size(); ++i) {
      // One millisecond of leeway, as the two sides may round the same time differently.
      QVERIFY2(qAbs(found[i] - expected[i]) <= 1, qPrintable(Describe(found) + " / " + Describe(expected)));
    }
  }

  // Not every name on a disk is UTF-8.
  void foundUnderANameInBytes() {
    const ClipNamedInBytes clip;
    QVERIFY(clip.IsValid());
    // The bytes 0xff and 0xfe occur in no valid UTF-8 text, so an ordinary conversion to QString
    // and back would lose the name.
    const QString path = clip.Folder() + "/" + NativeFileName::FromBytes("bad\xff\xfe.mp4");
    QCOMPARE(Mp4KeyFrames::TimesMs(path), Mp4KeyFrames::TimesMs(TestMedia::Path("clip.mp4")));
    // Two empty lists would also be equal above.
    QVERIFY(!Mp4KeyFrames::TimesMs(path).empty());
  }

  void noneForOtherFiles_data() {
    QTest::addColumn<QString>("path");
    QTest::newRow("Matroska") << TestMedia::Path("plain.mkv");
    QTest::newRow("sound alone") << TestMedia::Path("audio.ogg");
    QTest::newRow("missing") << TestMedia::Path("missing.mp4");
  }
  void noneForOtherFiles() {
    QFETCH(QString, path);
    QVERIFY(Mp4KeyFrames::TimesMs(path).empty());
  }

  // A pipe under a film's name is not waited on.
  void noneForAPipe() {
    QTemporaryDir folder;
    const QString pipe = folder.filePath("pipe.mp4");
    // Nobody writes to this pipe, so a plain blocking open for reading would hang the test.
    QVERIFY(::mkfifo(pipe.toUtf8().constData(), 0600) == 0);
    QVERIFY(Mp4KeyFrames::TimesMs(pipe).empty());
  }

  // A download broken off within the movie header: its tables are not all there.
  void noneForAFileCutShort() {
    QFile whole(TestMedia::Path("bframes.mp4"));
    QVERIFY(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    // Finds the type tag of the movie box; indexOf gives -1 if there is none, hence the check.
    const qsizetype movie = bytes.indexOf("moov");
    QVERIFY(movie > 0);
    QTemporaryDir folder;
    QFile cut(folder.filePath("cut.mp4"));
    QVERIFY(cut.open(QIODevice::WriteOnly));
    // Keeps everything before the tag and 400 bytes from it on, so the header begins properly but
    // ends early.
    cut.write(bytes.left(movie + 400));
    // Closing writes out the buffered bytes before the parser opens the file by name.
    cut.close();
    QVERIFY(Mp4KeyFrames::TimesMs(cut.fileName()).empty());
  }
};

QTEST_MAIN(Mp4KeyFramesTest)
#include "Mp4KeyFramesTest.moc"
