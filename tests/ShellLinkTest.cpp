// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "platform/ShellLink.h"
#include "tests/support/ShellLinkWriter.h"

// Checks what ShellLink::Resolve returns for shortcut files placed in a temporary folder. The
// files come from ShellLinkWriter, filled with up to three path fields, or are written as raw
// bytes; one test asks for a link that does not exist. Qt Test runs a "_data" function first to
// build the rows, then calls init() and the test of the same name once per row. The test fetches
// its columns by name, so names and types must agree in both functions. An empty string is the
// expected answer wherever no usable target is found.
class ShellLinkTest : public QObject {
  Q_OBJECT

 private:
  // Null until the first init(), and the "_data" functions run before the init() of their own
  // rows. Row data therefore cannot contain the folder's path and carries the text "{tmp}"
  // instead. Replacing the object deletes the previous folder with its files.
  std::unique_ptr<QTemporaryDir> dir_;

  // Expects a relative name: QTemporaryDir::filePath gives an empty string for an absolute one.
  QString InDir(const QString& relative) const { return dir_->filePath(relative); }

  // A failed QVERIFY marks the test as failed but returns only from this helper; the calling test
  // carries on.
  void CreateFile(const QString& relative, const QByteArray& contents) const {
    // For "Filme/a b.mkv" this makes "Filme"; for a bare "clip.mp4" the path is ".", which already
    // exists, and mkpath still succeeds.
    QVERIFY(QDir(dir_->path()).mkpath(QFileInfo(relative).path()));
    QFile file(InDir(relative));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The bytes may stay in QFile's buffer until its destructor closes the file on return, so the
    // contents are complete before a caller goes on to Resolve.
    file.write(contents);
  }

 private slots:
  // A fresh folder per row, so no row finds another row's files.
  void init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
  }

  // Together the rows fix an order of preference: the relative path if it leads to an existing
  // file, then the stored local path, then the share. Values are streamed in the order of the
  // columns.
  void resolvesShortcuts_data() {
    QTest::addColumn<QString>("existing");  // file or folder (trailing "/") made first
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("localBasePath");
    QTest::addColumn<QString>("networkShare");
    QTest::addColumn<QString>("relativePath");
    QTest::addColumn<QString>("expected");  // "{tmp}" stands for the temporary folder

    // Both paths are usable here, and the file found beside the link wins over the stored "C:"
    // path.
    QTest::newRow("beside the link") << "clip.mp4"
                                     << "clip.lnk"
                                     << "C:\\Filme\\clip.mp4"
                                     << ""
                                     << ".\\clip.mp4"
                                     << "{tmp}/clip.mp4";
    // The relative path counts from the link's own folder, "Fïlme", not from the top of the
    // temporary folder.
    QTest::newRow("spaces and umlauts") << "Fïlme/Schöne Grüße.mkv"
                                        << "Fïlme/Schöne Grüße.lnk"
                                        << "C:\\Fïlme\\Schöne Grüße.mkv"
                                        << ""
                                        << ".\\Schöne Grüße.mkv"
                                        << "{tmp}/Fïlme/Schöne Grüße.mkv";
    // From "Verknüpfungen", ".." leads back to {tmp} and then into "Filme"; the expected path has
    // no ".." left in it.
    QTest::newRow("up one folder") << "Filme/a b.mkv"
                                   << "Verknüpfungen/a b.lnk"
                                   << "C:\\Filme\\a b.mkv"
                                   << ""
                                   << "..\\Filme\\a b.mkv"
                                   << "{tmp}/Filme/a b.mkv";
    QTest::newRow("relative only") << "x.mkv"
                                   << "x.lnk"
                                   << ""
                                   << ""
                                   << ".\\x.mkv"
                                   << "{tmp}/x.mkv";
    // Nothing is created, so the stored path is the answer, with its backslashes kept and although
    // no such file was made.
    QTest::newRow("relative target missing") << ""
                                             << "x.lnk"
                                             << "C:\\Filme\\x.mkv"
                                             << ""
                                             << ".\\x.mkv"
                                             << "C:\\Filme\\x.mkv";
    // The name beside the link exists but is a folder, which must not count as a target.
    QTest::newRow("relative target is a folder") << "x.mkv/"
                                                 << "x.lnk"
                                                 << "C:\\Filme\\x.mkv"
                                                 << ""
                                                 << ".\\x.mkv"
                                                 << "C:\\Filme\\x.mkv";
    QTest::newRow("stored path only") << ""
                                      << "x.lnk"
                                      << "C:\\Filme\\x.mkv"
                                      << ""
                                      << ""
                                      << "C:\\Filme\\x.mkv";
    QTest::newRow("share path only") << ""
                                     << "x.lnk"
                                     << ""
                                     << "\\\\server\\Filme\\x.mkv"
                                     << ""
                                     << "\\\\server\\Filme\\x.mkv";
    // An unusable local path does not end the search: the share is still tried.
    QTest::newRow("share path after a URL") << ""
                                            << "x.lnk"
                                            << "http://evil.example/x.mkv"
                                            << "\\\\server\\Filme\\x.mkv"
                                            << ""
                                            << "\\\\server\\Filme\\x.mkv";
    QTest::newRow("no path at all") << ""
                                    << "leer.lnk"
                                    << ""
                                    << ""
                                    << ""
                                    << "";
  }

  void resolvesShortcuts() {
    QFETCH(QString, existing);
    QFETCH(QString, link);
    QFETCH(QString, localBasePath);
    QFETCH(QString, networkShare);
    QFETCH(QString, relativePath);
    QFETCH(QString, expected);

    if (existing.endsWith(u'/'))
      QVERIFY(QDir(dir_->path()).mkpath(existing));
    else if (!existing.isEmpty())
      CreateFile(existing, "video");
    // The link may lie in a folder that the target's creation did not make, such as
    // "Verknüpfungen".
    QVERIFY(QDir(dir_->path()).mkpath(QFileInfo(link).path()));
    ShellLinkWriter::Write(
        InDir(link),
        {.localBasePath = localBasePath, .networkShare = networkShare, .relativePath = relativePath});

    // The placeholder can be filled in only now that init() has made the folder; rows without it
    // compare unchanged.
    QCOMPARE(ShellLink::Resolve(InDir(link)), expected.replace("{tmp}", dir_->path()));
  }

  // Windows still follows a shortcut whose last extra data block runs past the end of the file.
  void damagedTailResolvesLikeIntact_data() {
    QTest::addColumn<QString>("localBasePath");
    QTest::addColumn<QString>("networkShare");
    QTest::addColumn<QString>("relativePath");

    QTest::newRow("beside the link") << "C:\\Filme\\clip.mp4"
                                     << ""
                                     << ".\\clip.mp4";
    QTest::newRow("stored path") << "C:\\Filme\\x.mkv"
                                 << ""
                                 << "";
    QTest::newRow("share path") << ""
                                << "\\\\server\\Filme\\x.mkv"
                                << "";
  }

  void damagedTailResolvesLikeIntact() {
    QFETCH(QString, localBasePath);
    QFETCH(QString, networkShare);
    QFETCH(QString, relativePath);
    // Only the row with a relative path needs this file; the other two must give their stored
    // paths regardless.
    CreateFile("clip.mp4", "video");
    // One description is written twice with only damagedTail changed, so a difference between the
    // results can come only from the tail.
    ShellLinkWriter::Shortcut shortcut{
        .localBasePath = localBasePath, .networkShare = networkShare, .relativePath = relativePath};
    ShellLinkWriter::Write(InDir("heil.lnk"), shortcut);
    shortcut.damagedTail = true;
    ShellLinkWriter::Write(InDir("kaputt.lnk"), shortcut);

    const QString intactTarget = ShellLink::Resolve(InDir("heil.lnk"));
    // Without this check, two empty results would compare as equal and the test would pass.
    QVERIFY(!intactTarget.isEmpty());
    QCOMPARE(ShellLink::Resolve(InDir("kaputt.lnk")), intactTarget);
  }

  // A shortcut holds a file; whatever else its path fields hold must not reach the engine as a
  // location, device or stream. "{tmp}/anderswo/x.mkv" exists, but not beside the link.
  void hostileTargetsGiveNothing_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("target");

    // Streams, devices, an absolute path, a URL inside a drive path, a drive without a root, and a
    // climb through ".." to /dev/null, which exists but is no regular file.
    const QStringList targets = {"http://evil.example/x.mp4",
                                 "udp://@:1234",
                                 "v4l2://",
                                 "v4l2:///dev/video0",
                                 "alsa://hw:0",
                                 "dvd:",
                                 "dvd:///dev/sr0",
                                 "screen://",
                                 "/dev/video0",
                                 "-",
                                 "{tmp}/anderswo/x.mkv",
                                 "C:\\Filme\\http://evil.example/x.mp4",
                                 "C:x.mkv",
                                 "\\\\.\\PhysicalDrive0",
                                 "\\\\?\\C:\\x.mkv",
                                 "..\\..\\..\\..\\..\\..\\..\\..\\..\\..\\dev\\null"};
    // Puts every target in each field: 3 fields by 16 targets give 48 rows.
    for (const QString field : {"local", "network", "relative"})
      for (const QString& target : targets)
        QTest::newRow(qPrintable(field + ": " + target)) << field << target;
  }

  void hostileTargetsGiveNothing() {
    QFETCH(QString, field);
    QFETCH(QString, target);
    // With this file in place, an empty result for the "{tmp}" target cannot be put down to a
    // missing file.
    CreateFile("anderswo/x.mkv", "video");
    QVERIFY(QDir(dir_->path()).mkpath("links"));
    target.replace("{tmp}", dir_->path());
    // The conditional below picks one member to assign to; the other two stay at their defaults,
    // so no second field can supply a target.
    ShellLinkWriter::Shortcut shortcut;
    (field == "local"     ? shortcut.localBasePath
     : field == "network" ? shortcut.networkShare
                          : shortcut.relativePath) = target;
    ShellLinkWriter::Write(InDir("links/x.lnk"), shortcut);

    QCOMPARE(ShellLink::Resolve(InDir("links/x.lnk")), QString());
  }

  void rejectsNonShortcuts_data() {
    QTest::addColumn<QByteArray>("contents");

    QByteArray noise(4096, Qt::Uninitialized);
    // The fixed seed gives the same bytes on every run, so a failure can be repeated. The 4096
    // bytes are filled as 1024 words of 4 bytes, leaving none uninitialised.
    QRandomGenerator(42).fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);
    // These 20 bytes also begin the long row below. Alone they test a file that stops early;
    // followed by noise, one that goes wrong only after a proper start.
    const QByteArray header = QByteArray::fromHex("4c0000000114020000000000c000000000000046");

    QTest::newRow("random bytes") << noise;
    QTest::newRow("empty") << QByteArray();
    // A plausible path as plain text must not be taken for a target.
    QTest::newRow("text") << QByteArray("C:\\Filme\\x.mkv\r\n");
    QTest::newRow("header cut short") << header;
    QTest::newRow("header then noise") << header + noise;
    // Its LinkInfo's last path runs to the section's end without its zero: liblnk read past it.
    QTest::newRow("path past its section") << QByteArray::fromHex(
        "4c0000000114020000000000c00000000000004682000000800000000000000000000000000000000000000000000000"
        "00000000000000000000000001000000000000000000000000000000460000001c000000020000000000000000000000"
        "1c00000045000000290000000200000014000000280000000000cb0002005c5c7365727665725c46696c6d655c782e6d"
        "6b76000060100000030000a05800f7ffffff00006b696e6f72616d612d70630000000000000000000000000000887766"
        "554434221100000000000000008877665544332211010000000000000088776655443322110200000000000000887766"
        "5544332211030000000000000000000000");
  }

  void rejectsNonShortcuts() {
    QFETCH(QByteArray, contents);
    // Written without ShellLinkWriter, under a name ending in ".lnk", so only the contents can
    // give the file away.
    CreateFile("kaputt.lnk", contents);
    QCOMPARE(ShellLink::Resolve(InDir("kaputt.lnk")), QString());
  }

  void missingFileGivesEmptyText() { QCOMPARE(ShellLink::Resolve(InDir("fehlt.lnk")), QString()); }
};

// Runs without a GUI application object, so no display is needed. The .moc file is included below
// because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(ShellLinkTest)
#include "ShellLinkTest.moc"
