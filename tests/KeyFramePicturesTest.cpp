// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures kept by key frame: any time from one key frame to the next finds its picture once two
// answers have agreed, each key frame is asked for at one sure time, nothing is learned near a key
// frame or without key frame times, and the first seen goes once too many are kept.
#include <QtTest>

#include "control/KeyFramePictures.h"

namespace {

QImage Filled(QRgb colour) {
  QImage picture(16, 9, QImage::Format_RGB32);
  picture.fill(colour);
  return picture;
}

}  // namespace

class KeyFramePicturesTest : public QObject {
  Q_OBJECT

 private slots:
  void timesFindTheirKeyFrame_data() {
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<qint64>("keyFrame");  // -1: none
    QTest::newRow("the start") << qint64(0) << qint64(0);
    QTest::newRow("within the first") << qint64(5000) << qint64(0);
    QTest::newRow("just before the second") << qint64(9870) << qint64(-1);
    QTest::newRow("on the second") << qint64(9920) << qint64(-1);
    QTest::newRow("just after the second") << qint64(10'000) << qint64(-1);
    QTest::newRow("within the second") << qint64(10'100) << qint64(9920);
    QTest::newRow("after the last") << qint64(90'000) << qint64(20'000);
  }
  void timesFindTheirKeyFrame() {
    QFETCH(qint64, ms);
    QFETCH(qint64, keyFrame);
    const KeyFramePictures pictures({0, 9920, 20'000});
    QCOMPARE(pictures.KeyFrameAt(ms).value_or(-1), keyFrame);
    QVERIFY(!KeyFramePictures().KeyFrameAt(ms));
  }

  // Known at once from a sure answer, else once two answers for the key frame agree; then for all its
  // times.
  void aPictureIsKnownWhenSureOrOnceTwoAnswersAgree() {
    const QImage red = Filled(qRgb(200, 0, 0));
    const QImage green = Filled(qRgb(0, 200, 0));
    KeyFramePictures pictures({0, 9920, 20'000});
    pictures.Learn(12'000, red, false);
    QVERIFY(!pictures.PictureAt(12'000));
    pictures.Learn(15'000, green, false);  // a picture shown late, say
    pictures.Learn(18'000, red, false);
    QVERIFY(!pictures.PictureAt(12'000));
    pictures.Learn(11'000, red, false);
    QCOMPARE(pictures.PictureAt(19'000), red);
    QVERIFY(!pictures.PictureAt(5000));
    QVERIFY(!pictures.PictureAt(25'000));
    pictures.Learn(24'000, green, true);
    QCOMPARE(pictures.PictureAt(25'000), green);
  }

  // Near a key frame, which one it shows is not sure: nothing is learned there, and what is known of
  // the key frame before is shown.
  void nothingIsLearnedNearAKeyFrame() {
    KeyFramePictures pictures({0, 9920, 20'000});
    for (int i = 0; i < 2; ++i) pictures.Learn(9950, Filled(qRgb(0, 0, 200)), false);
    QVERIFY(!pictures.PictureAt(9950));
    QVERIFY(!pictures.PictureAt(12'000));
    const QImage red = Filled(qRgb(200, 0, 0));
    pictures.Learn(12'000, red, true);
    for (const qint64 near : {9950, 19'950}) QCOMPARE(pictures.PictureAt(near), red);
  }

  // Every time of a key frame is asked for as one time sure to land on it; where none is sure, the
  // time itself.
  void eachKeyFrameIsAskedForAtOneSureTime_data() {
    QTest::addColumn<std::vector<qint64>>("keyFrames");
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<qint64>("asked");
    const std::vector<qint64> sparse{0, 9920, 20'000};
    QTest::newRow("within the first") << sparse << qint64(5000) << qint64(101);
    QTest::newRow("within the second") << sparse << qint64(15'000) << qint64(10'021);
    QTest::newRow("just after the second") << sparse << qint64(9950) << qint64(10'021);
    QTest::newRow("just before the third") << sparse << qint64(19'950) << qint64(10'021);
    QTest::newRow("after the last") << sparse << qint64(90'000) << qint64(20'101);
    QTest::newRow("before the first") << std::vector<qint64>{500, 9000} << qint64(300) << qint64(300);
    QTest::newRow("key frames too close") << std::vector<qint64>{0, 150, 300} << qint64(200) << qint64(200);
    QTest::newRow("none known") << std::vector<qint64>{} << qint64(4000) << qint64(4000);
  }
  void eachKeyFrameIsAskedForAtOneSureTime() {
    QFETCH(std::vector<qint64>, keyFrames);
    QFETCH(qint64, ms);
    QFETCH(qint64, asked);
    const KeyFramePictures pictures(keyFrames);
    QCOMPARE(pictures.TimeToAsk(ms), asked);
    if (asked != ms) QVERIFY(pictures.KeyFrameAt(asked));
  }

  void theFirstSeenGoesWhenFull() {
    std::vector<qint64> keyFrames;
    for (std::size_t i = 0; i <= KeyFramePictures::kCapacity; ++i) keyFrames.push_back(qint64(i) * 1000);
    KeyFramePictures pictures(keyFrames);
    for (const qint64 keyFrame : keyFrames) pictures.Learn(keyFrame + 500, Filled(qRgb(0, 0, 200)), true);
    QVERIFY(!pictures.PictureAt(500));
    QVERIFY(pictures.PictureAt(1500));
    QVERIFY(pictures.PictureAt(keyFrames.back() + 500));
  }
};

QTEST_MAIN(KeyFramePicturesTest)
#include "KeyFramePicturesTest.moc"
