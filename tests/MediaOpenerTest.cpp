// SPDX-License-Identifier: GPL-3.0-or-later
// What was opened, as the files to play, without any window: folders, lists and shortcuts expanded;
// folders and lists read on the worker, every answer in the order asked.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <optional>

#include "control/MediaOpener.h"
#include "tests/support/Patience.h"
#include "tests/support/ShellLinkWriter.h"

namespace {

// An empty content leaves an empty file, which is enough wherever only the name matters. A failing
// QVERIFY records the failure but leaves only this helper, so the test function that called it
// goes on. The file is flushed and closed when it leaves the scope.
void WriteFile(const QString& path, const QByteArray& content = {}) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(content);
}

}  // namespace

// Opens names, folders, lists and shortcuts through a MediaOpener and compares the answer with
// files laid out once in a temporary folder. Answers come by callback: inside Open where nothing
// has to be read, otherwise later through the event loop. The tests therefore look once right
// after Open and once more after waiting. The big list keeps the worker busy, so that order and
// destruction can be tested during a reading.
class MediaOpenerTest : public QObject {
  Q_OBJECT

 private slots:
  // The subfolder comes first, since opening a file for writing creates no folders. missing.mp4 is
  // never written: the tests need a name without a file.
  void initTestCase() {
    QVERIFY(folder_.isValid());
    QVERIFY(QDir(folder_.path()).mkdir("Staffel"));
    for (const char* name : {"film.mp4", "Staffel/Folge 10.mp4", "Staffel/Folge 2.mp4", "Staffel/notes.txt"})
      WriteFile(Path(name));
    // One entry exists, one is missing and one is written with a backslash, which must still lead
    // into the subfolder.
    WriteFile(Path("list.m3u"), "film.mp4\nmissing.mp4\nStaffel\\Folge 2.mp4\n");
    // Long enough that its reading is still going on when the test looks.
    WriteFile(Path("big.m3u"), QByteArray("missing.mp4\n").repeated(200000) + "film.mp4\n");
    // The absolute target does not exist in the test's folder; the expected film.mp4 is the one
    // the relative path names beside the link.
    ShellLinkWriter::Write(Path("link.lnk"), "C:\\Filme\\film.mp4", ".\\film.mp4");
  }

  void expands_data() {
    QTest::addColumn<QStringList>("opened");
    QTest::addColumn<bool>("folderContents");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<int>("skipped");
    QTest::addColumn<bool>("atOnce");
    // A name opened directly is passed on even if no such file exists, and it does not count as
    // skipped.
    QTest::newRow("names alone") << QStringList{"film.mp4", "missing.mp4"} << true
                                 << QStringList{"film.mp4", "missing.mp4"} << 0 << true;
    QTest::newRow("shortcut") << QStringList{"link.lnk"} << true << QStringList{"film.mp4"} << 0 << true;
    // Numbers in names sort by value, so 2 comes before 10. notes.txt is left out without being
    // counted as skipped.
    QTest::newRow("folder") << QStringList{"Staffel", "film.mp4"} << true
                            << QStringList{"Staffel/Folge 2.mp4", "Staffel/Folge 10.mp4", "film.mp4"} << 0
                            << false;
    QTest::newRow("folder as named") << QStringList{"Staffel"} << false << QStringList{"Staffel"} << 0
                                     << true;
    // Lists are expanded even where folders stay as named. Of the three entries the missing one is
    // dropped and counted, and film.mp4, opened again after the list, stays as a duplicate.
    QTest::newRow("list") << QStringList{"list.m3u", "film.mp4"} << false
                          << QStringList{"film.mp4", "Staffel/Folge 2.mp4", "film.mp4"} << 1 << false;
  }
  void expands() {
    QFETCH(QStringList, opened);
    QFETCH(bool, folderContents);
    QFETCH(QStringList, files);
    QFETCH(int, skipped);
    QFETCH(bool, atOnce);
    MediaOpener opener;
    std::optional<MediaOpener::Files> answer;
    QStringList paths;
    for (const QString& name : opened) paths.append(Path(name));

    opener.Open(paths,
                folderContents ? MediaOpener::Folders::AsTheirMediaFiles : MediaOpener::Folders::AsNamed,
                [&answer](const MediaOpener::Files& files) { answer = files; });
    // No event loop has run since Open, so an answer that is here already was given inside the
    // call.
    QCOMPARE(answer.has_value(), atOnce);
    QCOMPARE(opener.Reading(), !atOnce);

    QTRY_VERIFY_WITH_TIMEOUT(answer.has_value(), kPatienceMs);
    QVERIFY(!opener.Reading());
    QStringList expected;
    for (const QString& name : files) expected.append(Path(name));
    QCOMPARE(answer->files, expected);
    QCOMPARE(answer->skipped, skipped);
    QVERIFY(!answer->cut);
  }

  // A name opened while a list is read waits for it: the user opened it after the list.
  void answersInTheOrderAsked() {
    MediaOpener opener;
    QList<int> answered;
    const auto answer = [&answered](int request) {
      return [&answered, request](const MediaOpener::Files&) { answered.append(request); };
    };
    const auto folders = MediaOpener::Folders::AsTheirMediaFiles;
    opener.Open({Path("big.m3u")}, folders, answer(0));
    opener.Open({Path("film.mp4")}, folders, answer(1));
    opener.Open({Path("Staffel")}, folders, answer(2));
    opener.Open({Path("film.mp4")}, folders, answer(3));
    // Even the plain film.mp4, which alone would be answered inside Open, has to queue behind the
    // list.
    QVERIFY(answered.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(answered.size(), 4, kPatienceMs);
    QCOMPARE(answered, QList<int>({0, 1, 2, 3}));
    // With the queue empty again, a plain name is answered within the call.
    opener.Open({Path("film.mp4")}, folders, answer(4));
    QCOMPARE(answered.last(), 4);
  }

  // Closing while a list is read waits for the reading, and nobody hears of it.
  void goesWhileReading() {
    auto opener = std::make_unique<MediaOpener>();
    bool answered = false;
    opener->Open({Path("big.m3u")}, MediaOpener::Folders::AsNamed,
                 [&answered](const MediaOpener::Files&) { answered = true; });
    opener.reset();
    // An answer still queued for this thread would be delivered here.
    QCoreApplication::processEvents();
    QVERIFY(!answered);
  }

 private:
  QString Path(const QString& name) const { return folder_.filePath(name); }

  QTemporaryDir folder_;
};

// The answers of the worker need an event loop but no display.
QTEST_GUILESS_MAIN(MediaOpenerTest)
#include "MediaOpenerTest.moc"
