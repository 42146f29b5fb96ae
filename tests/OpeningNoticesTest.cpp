// SPDX-License-Identifier: GPL-3.0-or-later
// The user's texts about files that did not open: a file by its name alone, an address whole, a
// shortcut's Windows target by its last part; and what lists left out, in one line.
#include <QtTest>

#include "control/OpeningNotices.h"

// Each row gives the exact German text expected, so a change of wording has to be made here as
// well.
class OpeningNoticesTest : public QObject {
  Q_OBJECT

 private slots:
  void aFailedFileIsNamed_data() {
    QTest::addColumn<bool>("unplayable");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("notice");
    QTest::newRow("unplayable") << true << "/media/film.mkv"
                                << "Nicht abspielbar: film.mkv";
    QTest::newRow("not there") << false << "/media/Staffel 1/Folge 2.mp4"
                               << "Nicht gefunden: Folge 2.mp4";
    QTest::newRow("an address") << false << "http://127.0.0.1/x.mp4"
                                << "Nicht gefunden: http://127.0.0.1/x.mp4";
    // In a raw string each backslash stands for itself. The drive letter marks a Windows path,
    // which is cut after its last backslash.
    QTest::newRow("a drive's path") << false << R"(C:\Windows\powershell.exe)"
                                    << "Nicht gefunden: powershell.exe";
    QTest::newRow("a server's path") << false << R"(\\server\share\film.mp4)"
                                     << "Nicht gefunden: film.mp4";
    // This path starts with a slash, so the backslash is an ordinary character of the file's name
    // and must stay in the notice.
    QTest::newRow("a backslash in a name") << true << R"(/media/a\b.mp4)"
                                           << R"(Nicht abspielbar: a\b.mp4)";
  }
  // The bool column picks one of two engine errors: true gives Unplayable, false NotFound.
  void aFailedFileIsNamed() {
    QFETCH(bool, unplayable);
    QFETCH(QString, path);
    QFETCH(QString, notice);
    QCOMPARE(OpeningNotices::FileFailed(unplayable ? EngineError::Unplayable : EngineError::NotFound, path),
             notice);
  }

  // The listed count shows up only when the list was cut: 3 appears in no notice, 1000 does. One
  // skipped entry takes the singular, two the plural, and both parts are joined by a dot.
  void whatListsLeftOut_data() {
    QTest::addColumn<bool>("cut");
    QTest::addColumn<int>("listed");
    QTest::addColumn<int>("skipped");
    QTest::addColumn<QString>("notice");  // empty: none
    QTest::newRow("nothing") << false << 3 << 0 << "";
    QTest::newRow("one skipped") << false << 3 << 1 << "1 Eintrag übersprungen";
    QTest::newRow("two skipped") << false << 3 << 2 << "2 Einträge übersprungen";
    QTest::newRow("cut") << true << 1000 << 0 << "Liste gekürzt: die ersten 1000 Einträge";
    QTest::newRow("cut and skipped") << true << 1000 << 2
                                     << "Liste gekürzt: die ersten 1000 Einträge · 2 Einträge übersprungen";
  }
  void whatListsLeftOut() {
    QFETCH(bool, cut);
    QFETCH(int, listed);
    QFETCH(int, skipped);
    QFETCH(QString, notice);
    // files holds one path in every row while listed says 3 or 1000, so the number in the notice
    // has to come from listed and not from the size of files.
    MediaOpener::Files opened;
    opened.files = {"/media/film.mp4"};
    opened.cut = cut;
    opened.listed = listed;
    opened.skipped = skipped;
    // LeftOut returns an optional; no value becomes an empty string here and matches the rows that
    // expect no notice.
    QCOMPARE(OpeningNotices::LeftOut(opened).value_or(QString()), notice);
  }
};

// These functions only build texts, so the tests run without an application object.
QTEST_APPLESS_MAIN(OpeningNoticesTest)
#include "OpeningNoticesTest.moc"
