// SPDX-License-Identifier: GPL-3.0-or-later
// "Bild auf Desktop speichern": the picture now shown, as "Kinorama.jpg" on the desktop.
#include <QAction>
#include <QImageReader>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

#include "app/MainWindow.h"
#include "tests/support/FakeEngine.h"
#include "tests/support/Patience.h"
#include "tests/support/TestMedia.h"
#include "tests/support/WindowFixture.h"

namespace {

QStringList FilesIn(const QString& folder) { return QDir(folder).entryList(QDir::Files | QDir::Hidden); }

void WriteFile(const QString& path, const QByteArray& content) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(content);
}

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class SnapshotTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    QVERIFY(home_.isValid());
    savedHome_ = qgetenv("HOME");
    qputenv("HOME", home_.path().toUtf8());
    // ALSA reads its default from HOME too: keep it quiet, as everywhere in the tests.
    WriteFile(home_.filePath(".asoundrc"), "pcm.!default { type null }\n");
  }

  void cleanup() {
    form_.reset();
    qputenv("HOME", savedHome_);
    QDir(home_.path()).removeRecursively();
    QVERIFY(QDir().mkpath(home_.path()));
  }

  void playingClipGivesJpegOfItsOwnSize_data() {
    QTest::addColumn<QString>("userDirs");  // the XDG user-dirs file, empty for none
    QTest::addColumn<QString>("desktop");
    QTest::addColumn<bool>("plantedLink");  // a link to another file of the user stands at the name
    QTest::newRow("XDG desktop folder") << "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"
                                        << "Schreibtisch" << false;
    QTest::newRow("no XDG file") << ""
                                 << "Desktop" << false;
    QTest::newRow("link at the name") << ""
                                      << "Desktop" << true;
  }
  void playingClipGivesJpegOfItsOwnSize() {
    QFETCH(QString, userDirs);
    QFETCH(QString, desktop);
    QFETCH(bool, plantedLink);
    PrepareDesktop(userDirs, desktop);
    const QString usersFile = home_.filePath("notes.txt");
    WriteFile(usersFile, "the user's own text");
    if (plantedLink) QVERIFY(QFile::link(usersFile, desktopPath_ + "/Kinorama.jpg"));
    StartForm({});
    TestMedia::DropFiles(form_.get(), {TestMedia::Path("clip.mp4")});
    QTRY_VERIFY_WITH_TIMEOUT(form_->Engine().Time() > 500, kPatienceMs);

    Find<QAction>(*form_, "snapshotAction")->trigger();
    Find<QAction>(*form_, "snapshotAction")->trigger();  // the second one replaces the first

    QCOMPARE(FilesIn(desktopPath_), QStringList("Kinorama.jpg"));
    QCOMPARE(QDir(desktopPath_).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    QVERIFY(!QFileInfo(desktopPath_ + "/Kinorama.jpg").isSymLink());
    QCOMPARE(ReadAll(usersFile), QByteArray("the user's own text"));
    QImageReader picture(desktopPath_ + "/Kinorama.jpg");
    picture.setDecideFormatFromContent(true);
    QCOMPARE(picture.format(), QByteArray("jpeg"));
    QCOMPARE(picture.size(), QSize(320, 240));
    QCOMPARE(Find<QLabel>(*form_, "VideoNotice")->text(),
             "Bild gespeichert: " + desktopPath_ + "/Kinorama.jpg");
    QVERIFY(Find<QLabel>(*form_, "VideoNotice")->isVisible());
  }

  void nothingPlayingCreatesNothing() {
    PrepareDesktop("", "Desktop");
    StartForm({});
    Find<QAction>(*form_, "snapshotAction")->trigger();
    QCOMPARE(FilesIn(desktopPath_), QStringList());
    QCOMPARE(Find<QLabel>(*form_, "VideoNotice")->text(), "Kein Bild gespeichert");
  }

  // A write that fails inside the engine, which a real player cannot be made to do on demand.
  void failedSnapshotKeepsThePreviousOne() {
    PrepareDesktop("", "Desktop");
    WriteFile(desktopPath_ + "/Kinorama.jpg", "previous picture");
    auto engine = std::make_shared<FakeEngine::Data>();
    engine->hasPlayer = true;
    StartForm(std::make_unique<FakeEngine>(engine));

    Find<QAction>(*form_, "snapshotAction")->trigger();

    QCOMPARE(engine->calls.filter("TakeSnapshot(" + desktopPath_ + "/").size(), 1);
    QCOMPARE(FilesIn(desktopPath_), QStringList("Kinorama.jpg"));
    QCOMPARE(ReadAll(desktopPath_ + "/Kinorama.jpg"), QByteArray("previous picture"));
  }

  void desktopJoinedWithOneSeparator() {
    PrepareDesktop("XDG_DESKTOP_DIR=\"$HOME/Schreibtisch/\"\n", "Schreibtisch");
    auto engine = std::make_shared<FakeEngine::Data>();
    engine->hasPlayer = true;
    StartForm(std::make_unique<FakeEngine>(engine));
    Find<QAction>(*form_, "snapshotAction")->trigger();
    QCOMPARE(engine->calls.size(), 1);
    QVERIFY2(engine->calls.first().startsWith("TakeSnapshot(" + desktopPath_ + "/.Kinorama-"),
             qPrintable(engine->calls.first()));
  }

 private:
  // A failed step here fails the test; the test's own checks then fail too.
  void PrepareDesktop(const QString& userDirs, const QString& desktop) {
    desktopPath_ = home_.filePath(desktop);
    QVERIFY(QDir().mkpath(desktopPath_));
    if (userDirs.isEmpty()) return;
    QVERIFY(QDir(home_.path()).mkpath(".config"));
    QFile file(home_.filePath(".config/user-dirs.dirs"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(userDirs.toUtf8());
  }

  void StartForm(std::unique_ptr<EngineBackend> engine) {
    form_ = MakeMainWindow({.engine = std::move(engine)});
    // The window has its settings; the desktop folder is looked up from HOME's own, unasked.
    qunsetenv("XDG_CONFIG_HOME");
  }

  QTemporaryDir home_;
  QByteArray savedHome_;
  QString desktopPath_;
  std::unique_ptr<MainWindow> form_;
};

QTEST_MAIN(SnapshotTest)
#include "SnapshotTest.moc"
