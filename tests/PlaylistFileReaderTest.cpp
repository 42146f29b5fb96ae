// SPDX-License-Identifier: GPL-3.0-or-later
// Playlist files as the local files they list, in order: M3U and M3U8 with their comments, line
// ends and byte-order mark, PLS with its numbered keys in any order; relative entries from the
// list's folder; missing files, folders and streams skipped and counted.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "control/PlaylistFileReader.h"

// Writes small playlist files into a temporary folder, reads them back and compares the listed
// files and the number of skipped entries. initTestCase lays out the media files once, and the
// rows of listsTheirLocalFiles then share them. Each row writes its own list into the "list"
// subfolder, so a relative entry must be resolved from there and not from the folder above. A last
// test asks for the playlist type by name alone.
class PlaylistFileReaderTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(folder_.isValid());
    // The folders come first, since opening a QFile creates the file but not its folder.
    QVERIFY(QDir(folder_.path()).mkpath("list"));
    QVERIFY(QDir(folder_.path()).mkpath("sub"));
    for (const char* name : {"a.mp4", "b c.mkv", "Größe.mkv", "sub/d.ogg", "list/near.mp4"}) {
      QFile file(folder_.filePath(name));
      // Opening for writing creates an empty file, which is enough: the entries need to exist, not
      // to play.
      QVERIFY(file.open(QIODevice::WriteOnly));
    }
  }

  // ROOT stands for the folder of the files; the list itself lies in ROOT/list.
  void listsTheirLocalFiles_data() {
    QTest::addColumn<QString>("listName");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<int>("skipped");
    // Comments and the blank line count as neither file nor skipped entry, and the spaces around
    // near.mp4 are dropped.
    QTest::newRow("M3U with #EXTINF and comments")
        << "list.m3u" << QByteArray("#EXTM3U\n#EXTINF:123,A film\nROOT/a.mp4\n# a comment\n\n  near.mp4  \n")
        << QStringList{"a.mp4", "list/near.mp4"} << 0;
    // A byte-order mark left in place would keep the first line from starting with "#", and it
    // would count as a skipped entry.
    QTest::newRow("CRLF and byte-order mark")
        << "list.m3u" << QByteArray("\xEF\xBB\xBF#EXTM3U\r\n#EXTINF:-1,x\r\n../a.mp4\r\nnear.mp4\r\n")
        << QStringList{"a.mp4", "list/near.mp4"} << 0;
    QTest::newRow("plain M3U, no last line end")
        << "List.M3U" << QByteArray("../sub/d.ogg\n../b c.mkv") << QStringList{"sub/d.ogg", "b c.mkv"} << 0;
    QTest::newRow("M3U8 in UTF-8") << "list.m3u8" << QByteArray("#EXTM3U\n../Größe.mkv\n../sub/../a.mp4\n")
                                   << QStringList{"Größe.mkv", "a.mp4"} << 0;
    // Five skipped: the missing file, the folder and three streams.
    QTest::newRow("missing file, folder, streams")
        << "list.m3u8"
        << QByteArray(
               "missing.mp4\n../a.mp4\n../sub\nhttp://127.0.0.1/x.mp3\nhttps://127.0.0.1/y.mp4\nrtsp://h/z\n")
        << QStringList{"a.mp4"} << 5;
    QTest::newRow("file URLs") << "list.m3u"
                               << QByteArray(
                                      "file://ROOT/b%20c.mkv\nfile://localhostROOT/a.mp4\n"
                                      "file://serverROOT/a.mp4\nfile:near.mp4\n")
                               << QStringList{"b c.mkv", "a.mp4"} << 2;
    QTest::newRow("Windows path") << "list.m3u" << QByteArray("C:\\Filme\\a.mp4\n../a.mp4\n")
                                  << QStringList{"a.mp4"} << 1;
    QTest::newRow("PLS, keys in any order")
        << "list.pls"
        << QByteArray(
               "[playlist]\nNumberOfEntries=3\nFile2=../b c.mkv\nTitle1=A film\nFile1=ROOT/a.mp4\n"
               "Length1=-1\nFile3=http://127.0.0.1/stream\nVersion=2\n")
        << QStringList{"a.mp4", "b c.mkv"} << 1;
    // Keys sort by number: file2 comes before file10, which an order by text would reverse.
    QTest::newRow("PLS, CRLF, small letters, numbers past ten")
        << "LIST.PLS"
        << QByteArray(
               "\xEF\xBB\xBF[playlist]\r\nfile10 = near.mp4\r\nfile2=../sub/d.ogg\r\nnumberofentries=2\r\n")
        << QStringList{"sub/d.ogg", "list/near.mp4"} << 0;
    QTest::newRow("empty") << "list.pls" << QByteArray() << QStringList() << 0;
    // The length of 15 is given because the text holds a zero byte, where the constructor would
    // otherwise stop. The first line must not be cut there to the existing ../a.mp4, so both lines
    // are skipped.
    QTest::newRow("zero bytes, no text")
        << "list.m3u" << QByteArray("../a.mp4\0x\n\xff\xfe\x01\n", 15) << QStringList() << 2;
    QTest::newRow("file URL with a zero byte")
        << "list.m3u" << QByteArray("file://ROOT/a.mp4%00x\n") << QStringList() << 1;
  }
  void listsTheirLocalFiles() {
    QFETCH(QString, listName);
    QFETCH(QByteArray, content);
    QFETCH(QStringList, files);
    QFETCH(int, skipped);
    const QString listPath = folder_.filePath("list/" + listName);
    QFile list(listPath);
    // Rows reuse names such as list.m3u, so the old content has to go.
    QVERIFY(list.open(QIODevice::WriteOnly | QIODevice::Truncate));
    list.write(content.replace("ROOT", QFile::encodeName(folder_.path())));
    // Closing flushes the buffered bytes to the disk before the reader opens the same path.
    list.close();
    QVERIFY(PlaylistFileReader::IsPlaylistFile(listPath));

    const PlaylistFileReader::Entries entries = PlaylistFileReader::Read(listPath);
    QStringList expected;
    for (const QString& file : files) expected << folder_.filePath(file);
    // Comparing whole lists checks order and full paths too, not just which files were found.
    QCOMPARE(entries.files, expected);
    QCOMPARE(entries.skipped, skipped);
  }

  // None of these files exist: the last extension decides, in either case of letters. "m3u" has no
  // extension, and in "/x.pls/a" it belongs to the folder.
  void playlistFilesByExtension() {
    for (const char* name : {"a.m3u", "a.M3U8", "/x/a.pls"})
      QVERIFY(PlaylistFileReader::IsPlaylistFile(name));
    for (const char* name : {"a.mp4", "m3u", "a.m3u.mp4", "/x.pls/a"})
      QVERIFY(!PlaylistFileReader::IsPlaylistFile(name));
  }

 private:
  QTemporaryDir folder_;
};

QTEST_APPLESS_MAIN(PlaylistFileReaderTest)
#include "PlaylistFileReaderTest.moc"
