// SPDX-License-Identifier: GPL-3.0-or-later
// File names as bytes: any name a disk holds goes through the program's text and back unchanged,
// also in a file:// URL, and reads as text with U+FFFD where its bytes are no UTF-8.
#include <QtTest>

#include "platform/NativeFileName.h"
#include "playback/PathText.h"

class NativeFileNameTest : public QObject {
  Q_OBJECT

 private slots:
  void bytesComeBackUnchanged_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown");
    QTest::newRow("ASCII") << QByteArray("/tmp/clip.mp4") << "/tmp/clip.mp4";
    QTest::newRow("UTF-8") << QByteArray("/tmp/Größe 🎬.mkv") << "/tmp/Größe 🎬.mkv";
    QTest::newRow("Latin-1 bytes") << QByteArray("/tmp/bad\xff\xfe.mp4") << "/tmp/bad\uFFFD\uFFFD.mp4";
    QTest::newRow("cut sequence") << QByteArray("/a\xe2\x82") << "/a\uFFFD\uFFFD";
    QTest::newRow("overlong slash") << QByteArray("/a\xc0\xaf") << "/a\uFFFD\uFFFD";
    QTest::newRow("encoded surrogate") << QByteArray("/a\xed\xb2\x80") << "/a\uFFFD\uFFFD\uFFFD";
    QTest::newRow("past U+10FFFF") << QByteArray("/a\xf4\x90\x80\x80z") << "/a\uFFFD\uFFFD\uFFFD\uFFFDz";
    QTest::newRow("valid after invalid") << QByteArray("/\x80ü\xff") << "/\uFFFDü\uFFFD";
  }
  void bytesComeBackUnchanged() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    const QString name = NativeFileName::FromBytes(bytes);
    QCOMPARE(NativeFileName::ToBytes(name), bytes);
    QCOMPARE(NativeFileName::Shown(name), shown);
    const QString url = PathText::FileUrl(name);
    QCOMPARE(PathText::LocalPath(QUrl(url)), name);
  }

  // Percent-encoded bytes, as a file manager or playerctl writes them, name the file's bytes.
  void urlsNameTheirBytes_data() {
    QTest::addColumn<QString>("url");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("bytes no UTF-8") << "file:///tmp/bad%FF%FE.mp4" << QByteArray("/tmp/bad\xff\xfe.mp4");
    QTest::newRow("UTF-8") << "file:///tmp/Gr%C3%B6%C3%9Fe.mkv" << QByteArray("/tmp/Größe.mkv");
    QTest::newRow("address as a folder")
        << "file:///http://127.0.0.1:8765/x.mp4" << QByteArray("/http://127.0.0.1:8765/x.mp4");
    QTest::newRow("other scheme") << "http://127.0.0.1:8765/x.mp4" << QByteArray();
    QTest::newRow("this machine by name") << "file://localhost/tmp/x.mp4" << QByteArray("/tmp/x.mp4");
    QTest::newRow("another machine") << "file://otherhost/tmp/x.mp4" << QByteArray();
    QTest::newRow("zero byte") << "file:///tmp/x.mp4%00.txt" << QByteArray();
  }
  void urlsNameTheirBytes() {
    QFETCH(QString, url);
    QFETCH(QByteArray, bytes);
    QCOMPARE(NativeFileName::ToBytes(PathText::LocalPath(QUrl(url))), bytes);
  }

  // A text that holds surrogates no name decodes to must still turn into bytes.
  void strayTextBecomesQuestionMark() {
    const QString stray = QString("a") + QChar(0xD800) + QChar(0xDC01) + QChar(0xDD00);
    QCOMPARE(NativeFileName::ToBytes(stray), QByteArray("a\xf0\x90\x80\x81?"));
  }
};

QTEST_APPLESS_MAIN(NativeFileNameTest)
#include "NativeFileNameTest.moc"
