// SPDX-License-Identifier: GPL-3.0-or-later
// Playlist files as the local files they list, in order: M3U and M3U8 with their comments, line
// ends, byte-order marks and encodings, PLS with its numbered keys in any order; relative entries
// from the list's folder, also as Windows writes them; file URLs of this machine; lists within lists
// without loops; missing files, folders, devices, pipes and streams skipped and counted; limits.
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>

#include "control/PlaylistFileReader.h"

namespace {

// WriteBom puts the byte-order mark in front, which the encoder leaves out by default. The mark
// tells the byte order: in little-endian the text begins FF FE, then 23 00 for "#".
QByteArray Utf16(QStringEncoder::Encoding encoding, const QString& text) {
  QStringEncoder encoder(encoding, QStringEncoder::Flag::WriteBom);
  return encoder.encode(text);
}

// Rows write to the same paths again, so Truncate keeps the rest of a longer list out of a shorter
// one. The file closes on return, and a reader called next sees all of it. A failed QVERIFY leaves
// only this helper: the test is marked failed, but its caller goes on.
void WriteFile(const QString& path, const QByteArray& content) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(content);
}

}  // namespace

// One temporary folder serves all rows. It gets its media files and inner lists once; each row
// then writes its own list into ROOT/list, reads it back and compares full paths in order. The
// media files are empty: an entry counts by its path and by being a regular file.
class PlaylistFileReaderTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(folder_.isValid());
    // The list's folder and sub lie side by side, so "near.mp4" and "../sub/d.ogg" are found only
    // if entries are resolved from the list's folder and not from the working directory.
    QVERIFY(QDir(folder_.path()).mkpath("list"));
    QVERIFY(QDir(folder_.path()).mkpath("sub"));
    for (const char* name :
         {"a.mp4", "b c.mkv", "Größe.mkv", "sub/d.ogg", "list/near.mp4", "list/X:Akte.mp4"})
      WriteFile(folder_.filePath(name), {});
    // Lists that the lists below name.
    WriteFile(folder_.filePath("sub/inner.m3u"), "d.ogg\n../a.mp4\n");
    // Each of the two names the other first and then a file of its own, so the result shows where
    // the loop was broken and that reading went on after it.
    WriteFile(folder_.filePath("sub/ping.m3u"), "pong.m3u8\n../a.mp4\n");
    WriteFile(folder_.filePath("sub/pong.m3u8"), "ping.m3u\nd.ogg\n");
    // Two entries that are no local files: a URL, and a segment 2.ts that does not exist beside
    // the list.
    WriteFile(folder_.filePath("sub/stream.m3u8"),
              "#EXTM3U\n#EXT-X-TARGETDURATION:10\n#EXTINF:10,\nhttp://127.0.0.1:9/1.ts\n#EXTINF:10,\n2.ts\n");
    WriteFile(folder_.filePath("sub/inner.pls"), "[playlist]\nFile1=../b c.mkv\n");
    // Opening a pipe to read blocks until someone writes, so a reader that opened this one would
    // hang. Its name looks like any film's.
    QVERIFY(::mkfifo(QFile::encodeName(folder_.filePath("sub/pipe.mp4")).constData(), 0600) == 0);
  }

  // ROOT stands for the folder of the files; the list itself lies in ROOT/list.
  void listsTheirLocalFiles_data() {
    QTest::addColumn<QString>("listName");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<int>("skipped");
    // The blanks around near.mp4 are dropped, and comments and blank lines do not count as
    // skipped.
    QTest::newRow("M3U with #EXTINF and comments")
        << "list.m3u" << QByteArray("#EXTM3U\n#EXTINF:123,A film\nROOT/a.mp4\n# a comment\n\n  near.mp4  \n")
        << QStringList{"a.mp4", "list/near.mp4"} << 0;
    // Were the mark left on the first line, that line would not begin with "#" and would count as
    // a skipped entry.
    QTest::newRow("CRLF and byte-order mark")
        << "list.m3u" << QByteArray("\xEF\xBB\xBF#EXTM3U\r\n#EXTINF:-1,x\r\n../a.mp4\r\nnear.mp4\r\n")
        << QStringList{"a.mp4", "list/near.mp4"} << 0;
    QTest::newRow("plain M3U, no last line end")
        << "List.M3U" << QByteArray("../sub/d.ogg\n../b c.mkv") << QStringList{"sub/d.ogg", "b c.mkv"} << 0;
    // Paths are compared as text, so "../sub/../a.mp4" must come out cleaned, as ROOT/a.mp4.
    QTest::newRow("M3U8 in UTF-8") << "list.m3u8" << QByteArray("#EXTM3U\n../Größe.mkv\n../sub/../a.mp4\n")
                                   << QStringList{"Größe.mkv", "a.mp4"} << 0;
    // The five are the missing file, the folder and the three URLs.
    QTest::newRow("missing file, folder, streams")
        << "list.m3u8"
        << QByteArray(
               "missing.mp4\n../a.mp4\n../sub\nhttp://127.0.0.1/x.mp3\nhttps://127.0.0.1/y.mp4\nrtsp://h/z\n")
        << QStringList{"a.mp4"} << 5;
    // ROOT begins with a slash, so the first URL has an empty host. An empty host and localhost
    // mean this machine; another host and the relative "file:near.mp4" are skipped.
    QTest::newRow("file URLs") << "list.m3u"
                               << QByteArray(
                                      "file://ROOT/b%20c.mkv\nfile://localhostROOT/a.mp4\n"
                                      "file://serverROOT/a.mp4\nfile:near.mp4\n")
                               << QStringList{"b c.mkv", "a.mp4"} << 2;
    QTest::newRow("Windows path") << "list.m3u" << QByteArray("C:\\Filme\\a.mp4\n../a.mp4\n")
                                  << QStringList{"a.mp4"} << 1;
    // File2 stands before File1 in the text, but the numbers set the order. File3 is a stream and
    // is skipped.
    QTest::newRow("PLS, keys in any order")
        << "list.pls"
        << QByteArray(
               "[playlist]\nNumberOfEntries=3\nFile2=../b c.mkv\nTitle1=A film\nFile1=ROOT/a.mp4\n"
               "Length1=-1\nFile3=http://127.0.0.1/stream\nVersion=2\n")
        << QStringList{"a.mp4", "b c.mkv"} << 1;
    // Numbers sort as numbers: as text, file10 would come before file2. The count of 2 does not
    // shut out number 10, and blanks around "=" are dropped.
    QTest::newRow("PLS, CRLF, small letters, numbers past ten")
        << "LIST.PLS"
        << QByteArray(
               "\xEF\xBB\xBF[playlist]\r\nfile10 = near.mp4\r\nfile2=../sub/d.ogg\r\nnumberofentries=2\r\n")
        << QStringList{"sub/d.ogg", "list/near.mp4"} << 0;
    QTest::newRow("empty") << "list.pls" << QByteArray() << QStringList() << 0;
    // The length is given because the text would otherwise end at the zero byte, after "../a.mp4".
    // Both lines must be skipped whole; the first must not shrink to an existing file's name.
    QTest::newRow("zero bytes, no text")
        << "list.m3u" << QByteArray("../a.mp4\0x\n\xff\xfe\x01\n", 15) << QStringList() << 2;
    // Decoded, %00 is a zero byte; the name must not end there and turn into a.mp4.
    QTest::newRow("file URL with a zero byte")
        << "list.m3u" << QByteArray("file://ROOT/a.mp4%00x\n") << QStringList() << 1;
    // The scheme may be in capitals. The third URL is well formed but its file does not exist,
    // hence the one skipped.
    QTest::newRow("file URLs: one slash, three slashes, percent-encoded UTF-8")
        << "list.m3u8"
        << QByteArray("file:ROOT/a.mp4\nFILE://ROOT/Gr%C3%B6%C3%9Fe.mkv\nfile:///nowhere/a.mp4\n")
        << QStringList{"a.mp4", "Größe.mkv"} << 1;
    QTest::newRow("backslashes, relative")
        << "list.m3u" << QByteArray("..\\a.mp4\r\n..\\sub\\d.ogg\r\n.\\near.mp4\r\n")
        << QStringList{"a.mp4", "sub/d.ogg", "list/near.mp4"} << 0;
    // A letter, a colon and a slash or backslash make a Windows drive path, and two backslashes a
    // share: three skipped. "X:Akte.mp4" has no slash after the colon and is an ordinary file
    // name.
    QTest::newRow("drive letters and shares")
        << "list.m3u" << QByteArray("C:/a.mp4\nd:\\a.mp4\n\\\\server\\share\\a.mp4\n../a.mp4\nX:Akte.mp4\n")
        << QStringList{"a.mp4", "list/X:Akte.mp4"} << 3;
    QTest::newRow("UTF-16, little-endian")
        << "list.m3u" << Utf16(QStringEncoder::Utf16LE, "#EXTM3U\r\n../Größe.mkv\r\nnear.mp4\r\n")
        << QStringList{"Größe.mkv", "list/near.mp4"} << 0;
    // The byte-order mark outweighs the extension: even an .m3u8 is read as UTF-16.
    QTest::newRow("UTF-16, big-endian")
        << "list.m3u8" << Utf16(QStringEncoder::Utf16BE, "#EXTM3U\n../Größe.mkv\n")
        << QStringList{"Größe.mkv"} << 0;
    // F6 and DF are no valid UTF-8 here, so the line is read as Latin-1. The literal is split
    // because the "e" would otherwise count as a further hex digit of \xdf.
    QTest::newRow("M3U in Latin-1") << "list.m3u"
                                    << QByteArray(
                                           "#EXTINF:1,Gr\xf6\xdf"
                                           "e\n../Gr\xf6\xdf"
                                           "e.mkv\n")
                                    << QStringList{"Größe.mkv"} << 0;
    QTest::newRow("M3U in UTF-8") << "list.m3u" << QByteArray("../Größe.mkv\n") << QStringList{"Größe.mkv"}
                                  << 0;
    // The same bytes as in the Latin-1 row, but .m3u8 has no such fallback: the name matches no
    // file.
    QTest::newRow("M3U8 is UTF-8 only") << "list.m3u8"
                                        << QByteArray(
                                               "../Gr\xf6\xdf"
                                               "e.mkv\n")
                                        << QStringList() << 1;
    QTest::newRow("devices and pipes")
        << "list.m3u" << QByteArray("/dev/null\n/dev/zero\n../sub/pipe.mp4\n../a.mp4\n")
        << QStringList{"a.mp4"} << 3;
    // A nested list's files take its place in the order, resolved from its own folder: "../a.mp4"
    // in sub is ROOT/a.mp4. A file listed twice stays twice.
    QTest::newRow("lists within lists")
        << "list.m3u" << QByteArray("../sub/inner.m3u\n../b c.mkv\nfile://ROOT/sub/inner.pls\n")
        << QStringList{"sub/d.ogg", "a.mp4", "b c.mkv", "b c.mkv"} << 0;
    // Both spellings lead to the same file, so the check cannot go by the text of the entry.
    QTest::newRow("a list naming itself")
        << "list.m3u" << QByteArray("../a.mp4\nlist.m3u\n../list/./list.m3u\n") << QStringList{"a.mp4"} << 2;
    // ping opens pong, whose ping is skipped before d.ogg; back in ping comes a.mp4. The outer
    // list's own pong was read already and is skipped too: 2.
    QTest::newRow("two lists naming each other")
        << "list.m3u" << QByteArray("../sub/ping.m3u\n../sub/pong.m3u8\n")
        << QStringList{"sub/d.ogg", "a.mp4"} << 2;
    QTest::newRow("a stream's list within a list")
        << "list.m3u" << QByteArray("../sub/stream.m3u8\n") << QStringList() << 2;
    // The overlong name is one skipped entry; the comment of the same length counts for nothing.
    QTest::newRow("a long line is no name; a long comment is a comment")
        << "list.m3u"
        << "#EXTINF:1," + QByteArray(100000, 'x') + "\n" + QByteArray(100000, 'y') + "\n../a.mp4\n"
        << QStringList{"a.mp4"} << 1;
    QTest::newRow("many blank lines")
        << "list.m3u" << QByteArray(1000000, '\n') + "../a.mp4" << QStringList{"a.mp4"} << 0;
  }
  void listsTheirLocalFiles() {
    QFETCH(QString, listName);
    QFETCH(QByteArray, content);
    QFETCH(QStringList, files);
    QFETCH(int, skipped);
    const QString listPath = folder_.filePath("list/" + listName);
    // The folder's path is known only at run time, so ROOT is replaced here, in the bytes the file
    // system uses for names.
    WriteFile(listPath, content.replace("ROOT", QFile::encodeName(folder_.path())));
    QVERIFY(PlaylistFileReader::IsPlaylistFile(listPath));

    const PlaylistFileReader::Entries entries = PlaylistFileReader::Read(listPath);
    QStringList expected;
    for (const QString& file : files) expected << folder_.filePath(file);
    QCOMPARE(entries.files, expected);
    QCOMPARE(entries.skipped, skipped);
    // No row may reach the default limits, not even those with 100000 letters or a million blank
    // lines.
    QVERIFY(!entries.cut);
  }

  // Past a limit the list is cut: what came before the limit stays.
  void limitsCutTheList_data() {
    QTest::addColumn<QString>("listName");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<int>("files");
    QTest::addColumn<int>("depth");
    QTest::addColumn<QStringList>("kept");
    QTest::addColumn<bool>("cut");
    const QByteArray three = "../a.mp4\n../b c.mkv\n../a.mp4\n";
    QTest::newRow("files") << "list.m3u" << three << qint64(1000) << 2 << 8 << QStringList{"a.mp4", "b c.mkv"}
                           << true;
    // Reaching the limit exactly is no cut; only an entry beyond it is.
    QTest::newRow("files, just enough")
        << "list.m3u" << three << qint64(1000) << 3 << 8 << QStringList{"a.mp4", "b c.mkv", "a.mp4"} << false;
    // The first line takes 9 bytes, so 12 end within the second, after "../". That torn line is
    // dropped and not taken for a name.
    QTest::newRow("bytes") << "list.m3u" << three << qint64(12) << 10 << 8 << QStringList{"a.mp4"} << true;
    // The outer list is 17 bytes and "d.ogg\n" is 6: nested lists draw on the same allowance, and
    // nothing is left for the inner list's second line.
    QTest::newRow("bytes, a nested list's too")
        << "list.m3u" << QByteArray("../sub/inner.m3u\n") << qint64(17 + 6) << 10 << 8
        << QStringList{"sub/d.ogg"} << true;
    QTest::newRow("files of a nested list") << "list.m3u" << QByteArray("../sub/inner.m3u\n../b c.mkv\n")
                                            << qint64(1000) << 1 << 8 << QStringList{"sub/d.ogg"} << true;
    // Depth 0 opens no nested list. That entry is passed over, but the list does not count as cut.
    QTest::newRow("depth") << "list.m3u" << QByteArray("../sub/inner.m3u\n../b c.mkv\n") << qint64(1000) << 10
                           << 0 << QStringList{"b c.mkv"} << false;
    // Sorting comes before the limit: File3 stands first in the text, yet it is the one that goes.
    QTest::newRow("PLS keeps its lowest numbers")
        << "list.pls" << QByteArray("[playlist]\nFile3=../a.mp4\nFile1=../b c.mkv\nFile2=near.mp4\n")
        << qint64(1000) << 2 << 8 << QStringList{"b c.mkv", "list/near.mp4"} << true;
  }
  void limitsCutTheList() {
    QFETCH(QString, listName);
    QFETCH(QByteArray, content);
    QFETCH(qint64, bytes);
    QFETCH(int, files);
    QFETCH(int, depth);
    QFETCH(QStringList, kept);
    QFETCH(bool, cut);
    const QString listPath = folder_.filePath("list/" + listName);
    WriteFile(listPath, content);

    const PlaylistFileReader::Entries entries =
        PlaylistFileReader::Read(listPath, {.bytes = bytes, .files = files, .depth = depth});
    QStringList expected;
    for (const QString& file : kept) expected << folder_.filePath(file);
    QCOMPARE(entries.files, expected);
    QCOMPARE(entries.cut, cut);
  }

  // What the engine would take for a list and fetch its streams, whatever the file's name.
  void textPlaylistsByTheirFirstBytes_data() {
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<bool>("isList");
    QTest::newRow("HLS") << QByteArray("#EXTM3U\n#EXT-X-VERSION:3\n") << true;
    QTest::newRow("UTF-8 mark, blanks, CRLF") << QByteArray("\xEF\xBB\xBF \r\n\t#EXTM3U\r\n") << true;
    QTest::newRow("UTF-16LE") << Utf16(QStringEncoder::Utf16LE, "#EXTM3U\n") << true;
    QTest::newRow("UTF-16BE") << Utf16(QStringEncoder::Utf16BE, "\n[playlist]\n") << true;
    QTest::newRow("PLS") << QByteArray("[Playlist]\nFile1=http://127.0.0.1/x\n") << true;
    // The length is given because the data begins with zero bytes. The literal is split because
    // the "f" of ftyp would otherwise be read as part of \x18.
    QTest::newRow("MP4") << QByteArray(
                                "\0\0\0\x18"
                                "ftypmp42\0\0\0\0",
                                16)
                         << false;
    QTest::newRow("Matroska") << QByteArray("\x1A\x45\xDF\xA3\x93\x42\x82\x88") << false;
    QTest::newRow("empty") << QByteArray() << false;
    // Only a byte-order mark, blanks and line ends may come before the marker.
    QTest::newRow("marker later") << QByteArray("x\n#EXTM3U\n") << false;
  }
  void textPlaylistsByTheirFirstBytes() {
    QFETCH(QByteArray, head);
    QFETCH(bool, isList);
    QCOMPARE(PlaylistFileReader::StartsAsPlaylist(head), isList);
    const QString path = folder_.filePath("film.mp4");
    // The filler makes the file longer than its head, and the name says film: the answer must come
    // from the first bytes alone. In the "empty" row the file is nothing but filler.
    WriteFile(path, head + QByteArray(4096, 'z'));
    QCOMPARE(PlaylistFileReader::IsTextPlaylist(path), isList);
  }

  // Only the name is judged, as none of these files exist. The last extension counts, in any case
  // of letters; a bare "m3u" has none, and a folder's does not count.
  void playlistFilesByExtension() {
    for (const char* name : {"a.m3u", "a.M3U8", "/x/a.pls"})
      QVERIFY(PlaylistFileReader::IsPlaylistFile(name));
    for (const char* name : {"a.mp4", "m3u", "a.m3u.mp4", "/x.pls/a"})
      QVERIFY(!PlaylistFileReader::IsPlaylistFile(name));
  }

 private:
  QTemporaryDir folder_;
};

// No application object is created, so the reader has to work without one.
QTEST_APPLESS_MAIN(PlaylistFileReaderTest)
#include "PlaylistFileReaderTest.moc"
