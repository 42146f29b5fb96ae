// SPDX-License-Identifier: GPL-3.0-or-later
// "Bild auf Desktop speichern": the picture now shown, as "Kinorama.jpg" on the desktop, or under
// the next free number, never replacing a file.
#include <QAction>
#include <QElapsedTimer>
#include <QImageReader>
#include <QLabel>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QtTest>

#include "app/MainWindow.h"
#include "playback/LibVlcEngine.h"
#include "tests/support/FakeEngine.h"
#include "tests/support/Patience.h"
#include "tests/support/ScreenFacts.h"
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

  void playingClipGivesJpegsOfItsOwnSize_data() {
    QTest::addColumn<QString>("userDirs");  // the XDG user-dirs file, empty for none
    QTest::addColumn<QString>("desktop");
    QTest::addColumn<bool>("plantedLink");  // a link to another file of the user stands at the name
    QTest::addColumn<QStringList>("written");
    QTest::newRow("XDG desktop folder")
        << "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"
        << "Schreibtisch" << false << QStringList({"Kinorama.jpg", "Kinorama (2).jpg"});
    QTest::newRow("no XDG file") << ""
                                 << "Desktop" << false << QStringList({"Kinorama.jpg", "Kinorama (2).jpg"});
    QTest::newRow("link at the name")
        << ""
        << "Desktop" << true << QStringList({"Kinorama (2).jpg", "Kinorama (3).jpg"});
  }
  void playingClipGivesJpegsOfItsOwnSize() {
    QFETCH(QString, userDirs);
    QFETCH(QString, desktop);
    QFETCH(bool, plantedLink);
    QFETCH(QStringList, written);
    PrepareDesktop(userDirs, desktop);
    const QString usersFile = home_.filePath("notes.txt");
    WriteFile(usersFile, "the user's own text");
    if (plantedLink) QVERIFY(QFile::link(usersFile, desktopPath_ + "/Kinorama.jpg"));
    StartForm({});
    TestMedia::DropFiles(form_.get(), {TestMedia::Path("clip.mp4")});
    QTRY_VERIFY_WITH_TIMEOUT(form_->Engine().Time() > 500, kPatienceMs);

    Find<QAction>(*form_, "snapshotAction")->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(Notice(), "Bild gespeichert: " + desktopPath_ + "/" + written[0], kPatienceMs);
    Find<QAction>(*form_, "snapshotAction")->trigger();  // keeps the first
    QTRY_COMPARE_WITH_TIMEOUT(Notice(), "Bild gespeichert: " + desktopPath_ + "/" + written[1], kPatienceMs);

    QStringList expectedFiles = written;
    if (plantedLink) expectedFiles << "Kinorama.jpg";
    expectedFiles.sort();
    QCOMPARE(FilesIn(desktopPath_), expectedFiles);
    QCOMPARE(QDir(desktopPath_).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    QCOMPARE(QFileInfo(desktopPath_ + "/Kinorama.jpg").isSymLink(), plantedLink);
    QCOMPARE(ReadAll(usersFile), QByteArray("the user's own text"));
    for (const QString& name : written) {
      QVERIFY(!QFileInfo(desktopPath_ + "/" + name).isSymLink());
      QImageReader picture(desktopPath_ + "/" + name);
      picture.setDecideFormatFromContent(true);
      QCOMPARE(picture.format(), QByteArray("jpeg"));
      QCOMPARE(picture.size(), QSize(320, 240));
    }
  }

  // Files that appear under the first names while the engine takes its picture, as another
  // player's snapshots of the same moment would, stay as they are.
  void namesTakenMeanwhileAreKept() {
    PrepareDesktop("", "Desktop");
    auto engine = std::make_shared<FakeEngine::Data>();
    engine->hasPlayer = true;
    engine->snapshot = [this](const QString& path) {
      WriteFile(desktopPath_ + "/Kinorama.jpg", "other player's first");
      WriteFile(desktopPath_ + "/Kinorama (2).jpg", "other player's second");
      return GreyPicture().save(path, "PNG");
    };
    StartForm(std::make_unique<FakeEngine>(engine));

    Find<QAction>(*form_, "snapshotAction")->trigger();

    QTRY_COMPARE_WITH_TIMEOUT(Notice(), "Bild gespeichert: " + desktopPath_ + "/Kinorama (3).jpg",
                              kPatienceMs);
    QCOMPARE(FilesIn(desktopPath_), QStringList({"Kinorama (2).jpg", "Kinorama (3).jpg", "Kinorama.jpg"}));
    QCOMPARE(ReadAll(desktopPath_ + "/Kinorama.jpg"), QByteArray("other player's first"));
    QCOMPARE(ReadAll(desktopPath_ + "/Kinorama (2).jpg"), QByteArray("other player's second"));
    QCOMPARE(QImage(desktopPath_ + "/Kinorama (3).jpg").size(), GreyPicture().size());
  }

  // The picture is waited for and encoded on a worker: the window's thread goes on meanwhile.
  void windowGoesOnWhileThePictureIsTaken() {
    PrepareDesktop("", "Desktop");
    auto engine = std::make_shared<FakeEngine::Data>();
    engine->hasPlayer = true;
    QSemaphore windowWentOn;
    engine->snapshot = [&windowWentOn](const QString& path) {
      return windowWentOn.tryAcquire(1, kPatienceMs) && GreyPicture().save(path, "PNG");
    };
    StartForm(std::make_unique<FakeEngine>(engine));

    Find<QAction>(*form_, "snapshotAction")->trigger();
    windowWentOn.release();

    QTRY_COMPARE_WITH_TIMEOUT(Notice(), "Bild gespeichert: " + desktopPath_ + "/Kinorama.jpg", kPatienceMs);
  }

  // Nothing is written, and the notice says why.
  void failureNamesItsReason_data() {
    QTest::addColumn<QString>("userDirs");
    QTest::addColumn<QString>("desktop");  // made in HOME when relative; empty: none
    QTest::addColumn<bool>("hasPlayer");
    QTest::addColumn<bool>("picture");  // the engine writes one
    QTest::addColumn<QString>("reason");
    QTest::newRow("nothing playing") << ""
                                     << "Desktop" << false << false << "kein Bild zu sehen";
    QTest::newRow("engine has no picture") << ""
                                           << "Desktop" << true << false << "kein Bild zu sehen";
    QTest::newRow("no desktop folder") << "XDG_DESKTOP_DIR=\"$HOME/nowhere\"\n"
                                       << "" << true << true << "kein Schreibtisch-Ordner";
    // A folder where no file can be made, even by root.
    QTest::newRow("folder takes no file") << "XDG_DESKTOP_DIR=\"/proc\"\n"
                                          << "/proc" << true << true << "der Ordner ist nicht beschreibbar";
  }
  void failureNamesItsReason() {
    QFETCH(QString, userDirs);
    QFETCH(QString, desktop);
    QFETCH(bool, hasPlayer);
    QFETCH(bool, picture);
    QFETCH(QString, reason);
    PrepareDesktop(userDirs, desktop);
    auto engine = std::make_shared<FakeEngine::Data>();
    engine->hasPlayer = hasPlayer;
    if (picture) engine->snapshot = [](const QString& path) { return GreyPicture().save(path, "PNG"); };
    StartForm(std::make_unique<FakeEngine>(engine));

    Find<QAction>(*form_, "snapshotAction")->trigger();

    QTRY_COMPARE_WITH_TIMEOUT(Notice(), "Kein Bild gespeichert: " + reason, kPatienceMs);
    QCOMPARE(FilesIn(home_.filePath("Desktop")), QStringList());
  }

  // libVLC would draw the path of the file it wrote over the video for a while; on a black clip,
  // any lit pixel in the time after the snapshot is that text.
  void engineDrawsNoTextOverThePicture() {
    QWidget video;
    video.setAttribute(Qt::WA_NativeWindow);
    video.resize(320, 240);
    video.show();
    QVERIFY(QTest::qWaitForWindowExposed(&video));
    LibVlcEngine engine(true);
    QVERIFY(engine.Play(TestMedia::Path("black.mp4"), video.winId()));
    QTRY_VERIFY_WITH_TIMEOUT(engine.Time() > 200 && ScreenFacts::Pixels(&video).width() > 0, kPatienceMs);
    QTRY_COMPARE_WITH_TIMEOUT(ScreenFacts::LitShare(&video), 0.0, kPatienceMs);
    const QTemporaryDir scratch;
    QVERIFY(engine.SnapshotWriter()(scratch.filePath("snapshot.png")));

    constexpr qint64 kTextShownMs = 1500;  // longer than libVLC shows its messages
    const qint64 from = engine.Time();
    QElapsedTimer watch;
    watch.start();
    double lit = 0;
    while (watch.elapsed() < kTextShownMs || engine.Time() - from < kTextShownMs) {
      lit = qMax(lit, ScreenFacts::LitShare(&video));
      QCoreApplication::processEvents();
    }
    QCOMPARE(lit, 0.0);
  }

  // A write that fails inside the engine, which a real player cannot be made to do on demand.
  void failedSnapshotKeepsThePreviousOne() {
    PrepareDesktop("", "Desktop");
    WriteFile(desktopPath_ + "/Kinorama.jpg", "previous picture");
    auto engine = std::make_shared<FakeEngine::Data>();
    engine->hasPlayer = true;
    StartForm(std::make_unique<FakeEngine>(engine));

    Find<QAction>(*form_, "snapshotAction")->trigger();

    QTRY_COMPARE_WITH_TIMEOUT(Notice(), "Kein Bild gespeichert: kein Bild zu sehen", kPatienceMs);
    QCOMPARE(engine->snapshotPaths.filter(desktopPath_ + "/").size(), 1);
    QCOMPARE(FilesIn(desktopPath_), QStringList("Kinorama.jpg"));
    QCOMPARE(ReadAll(desktopPath_ + "/Kinorama.jpg"), QByteArray("previous picture"));
  }

  void desktopJoinedWithOneSeparator() {
    PrepareDesktop("XDG_DESKTOP_DIR=\"$HOME/Schreibtisch/\"\n", "Schreibtisch");
    auto engine = std::make_shared<FakeEngine::Data>();
    engine->hasPlayer = true;
    engine->snapshot = [](const QString& path) { return GreyPicture().save(path, "PNG"); };
    StartForm(std::make_unique<FakeEngine>(engine));
    Find<QAction>(*form_, "snapshotAction")->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(Notice(), "Bild gespeichert: " + desktopPath_ + "/Kinorama.jpg", kPatienceMs);
    QCOMPARE(engine->snapshotPaths.size(), 1);
    QVERIFY2(engine->snapshotPaths.first().startsWith(desktopPath_ + "/.Kinorama-"),
             qPrintable(engine->snapshotPaths.first()));
  }

 private:
  // A failed step here fails the test; the test's own checks then fail too.
  void PrepareDesktop(const QString& userDirs, const QString& desktop) {
    desktopPath_ = home_.filePath(desktop);
    if (!desktop.isEmpty() && !desktop.startsWith('/')) QVERIFY(QDir().mkpath(desktopPath_));
    if (userDirs.isEmpty()) return;
    QVERIFY(QDir(home_.path()).mkpath(".config"));
    QFile file(home_.filePath(".config/user-dirs.dirs"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(userDirs.toUtf8());
  }

  static QImage GreyPicture() {
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::gray);
    return picture;
  }

  // The notice over the video, whole, while it is shown.
  QString Notice() const {
    const auto* notice = Find<QLabel>(*form_, "VideoNotice");
    return notice->isVisible() ? notice->accessibleName() : QString();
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
