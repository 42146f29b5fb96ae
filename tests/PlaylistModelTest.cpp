// SPDX-License-Identifier: GPL-3.0-or-later
// The playlist's cells: a row's name, its folder and their tooltips, for any name a disk holds;
// rows appended in one go, and the mark on the row now playing.
#include <QSignalSpy>
#include <QtTest>

#include "control/PlaylistModel.h"
#include "platform/NativeFileName.h"

class PlaylistModelTest : public QObject {
  Q_OBJECT

 private slots:
  void namesAndPaths_data() {
    QTest::addColumn<QByteArray>("path");  // as the disk holds it
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shownPath");
    QTest::newRow("colon") << QByteArray("/Filme/Akte X: Folge 2.mp4") << "Akte X: Folge 2.mp4"
                           << "/Filme/Akte X: Folge 2.mp4";
    QTest::newRow("several colons") << QByteArray("/Filme/a:b::c.mkv") << "a:b::c.mkv"
                                    << "/Filme/a:b::c.mkv";
    // Only the slash separates folders, so neither this colon nor the backslash below splits a
    // name.
    QTest::newRow("colon in a folder") << QByteArray("/C:/Musik/Lied.mp3") << "Lied.mp3"
                                       << "/C:/Musik/Lied.mp3";
    QTest::newRow("backslash") << QByteArray("/Musik/AC\\DC live.mp3") << "AC\\DC live.mp3"
                               << "/Musik/AC\\DC live.mp3";
    // Without a folder the name serves as both texts.
    QTest::newRow("no folder") << QByteArray("Film.mp4") << "Film.mp4"
                               << "Film.mp4";
    // The byte E4 followed by "r" is not valid UTF-8. It shows as the replacement character
    // U+FFFD, from which the byte could not be recovered.
    QTest::newRow("not UTF-8") << QByteArray("/Filme/B\xe4r: Teil 1.mp4") << QString("B\uFFFDr: Teil 1.mp4")
                               << QString("/Filme/B\uFFFDr: Teil 1.mp4");
  }
  void namesAndPaths() {
    QFETCH(QByteArray, path);
    QFETCH(QString, name);
    QFETCH(QString, shownPath);
    PlaylistModel rows;
    const QString kept = NativeFileName::FromBytes(path);
    rows.Append(kept);

    QCOMPARE(rows.Caption(0), name);
    const QModelIndex file = rows.index(0, PlaylistModel::kFile);
    const QModelIndex folder = rows.index(0, PlaylistModel::kFolder);
    QCOMPARE(file.data().toString(), name);
    QCOMPARE(folder.data().toString(), shownPath);
    // The window may cut a long cell; its tooltip holds the whole text.
    QCOMPARE(file.data(Qt::ToolTipRole).toString(), name);
    QCOMPARE(folder.data(Qt::ToolTipRole).toString(), shownPath);
    // The length cell has no tooltip: an invalid QVariant, not an empty text.
    QVERIFY(!rows.index(0, PlaylistModel::kLength).data(Qt::ToolTipRole).isValid());
    // The stored path survives the round trip byte for byte, even where the shown name has lost a
    // byte.
    QCOMPARE(NativeFileName::ToBytes(file.data(PlaylistModel::kPathRole).toString()), path);
  }

  // However many rows come at once, they come in one insertion; the mark stays on its file as rows
  // before it go.
  void appendsInOneGoAndKeepsTheMark() {
    PlaylistModel rows;
    rows.Append("/a.mp4");
    rows.AppendNowPlaying("/b.mp4");
    QSignalSpy inserted(&rows, &QAbstractItemModel::rowsInserted);
    QStringList many;
    for (int file = 0; file < 50000; ++file) many.append(QString("/f%1.mp4").arg(file));

    rows.Append(many);
    rows.Append(QStringList());
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(inserted.first().at(1).toInt(), 2);
    QCOMPARE(inserted.first().at(2).toInt(), 50001);
    QCOMPARE(rows.Path(50001), QString("/f49999.mp4"));
    QCOMPARE(rows.FirstMarked(), 1);

    rows.Remove(0);
    QCOMPARE(rows.FirstMarked(), 0);
    QVERIFY(rows.IsNowPlaying(0));
    QCOMPARE(rows.Path(0), QString("/b.mp4"));
    rows.Remove(7);
    QCOMPARE(rows.FirstMarked(), 0);
    rows.Remove(0);
    QCOMPARE(rows.FirstMarked(), -1);
    QCOMPARE(rows.NextAfterNowPlaying(), 0);
    rows.MarkOnly(3);
    QCOMPARE(rows.FirstMarked(), 3);
    QVERIFY(!rows.IsNowPlaying(0));
    QCOMPARE(rows.NextAfterNowPlaying(), 4);
  }
};

QTEST_MAIN(PlaylistModelTest)
#include "PlaylistModelTest.moc"
