// SPDX-License-Identifier: GPL-3.0-or-later
// Unplayable, odd and hostile inputs, dropped on the main window and run through a looping playlist
// with the real engine: the program keeps answering input, moves on wherever the engine reports an
// end or an error, and never waits on the engine, not even for a FIFO nobody writes to.
#include <sys/stat.h>

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QtTest>
#include <functional>

#include "app/MainWindow.h"
#include "playlist/PlaylistWindow.h"
#include "tests/support/EventLoopLatency.h"
#include "tests/support/Patience.h"
#include "tests/support/TestMedia.h"
#include "tests/support/WindowFixture.h"
#include "widgets/VideoView.h"

namespace {

#ifdef __SANITIZE_ADDRESS__
// The sanitizer traces every allocation, the GUI thread's as well.
constexpr int kLatencyLimitMs = 2000;
#else
constexpr int kLatencyLimitMs = 500;
#endif
constexpr int kCloseLimitMs = 3000;

// The engine answers these with an error and no end of media.
const QString kEmpty = "leer.mkv";
const QString kMissing = "fehlt.mp4";
const QString kFifo = "fifo.mp4";
// The engine reports an end for these: at once, or after the playable part.
const QString kNoiseMkv = "rauschen.mkv";
const QString kNoiseMp4 = "rauschen.mp4";
const QString kNoiseMp3 = "rauschen.mp3";
const QString kHalfMp4 = "halb.mp4";
const QString kHalfMkv = "halb.mkv";
const QString kFolder = "Ordner";
const QString kOddName = "Film \"Grüße\" aus 'Köln' #1 100%20 Жар.mp4";
const QString kDash = "-Anfang mit Strich.mp4";

bool WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray Noise(quint32 seed) {
  QByteArray bytes(64 * 1024, '\0');
  QRandomGenerator random(seed);
  for (char& byte : bytes) byte = char(random.bounded(256));
  return bytes;
}

bool FirstHalfOf(const QString& clip, const QString& target) {
  QFile source(TestMedia::Path(clip));
  return source.open(QIODevice::ReadOnly) && WriteBytes(target, source.read(source.size() / 2));
}

// Keeps the event loop running until done() or the timeout; returns the worst latency seen.
int WorstLatencyUntil(const std::function<bool()>& done, int timeoutMs) {
  QElapsedTimer clock;
  clock.start();
  int worst = 0;
  while (!done() && clock.elapsed() < timeoutMs) worst = std::max(worst, EventLoopLatency::Measure());
  return worst;
}

int WorstLatencyDuring(int ms) {
  return WorstLatencyUntil([] { return false; }, ms);
}

int MsToClose(std::unique_ptr<MainWindow>& form) {
  QElapsedTimer clock;
  clock.start();
  form.reset();
  return int(clock.elapsed());
}

}  // namespace

class BadMediaTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(folder_.isValid());
    QVERIFY(WriteBytes(Item(kEmpty), {}));
    QVERIFY(mkfifo(QFile::encodeName(Item(kFifo)).constData(), 0600) == 0);
    QVERIFY(WriteBytes(Item(kNoiseMkv), Noise(1)));
    QVERIFY(WriteBytes(Item(kNoiseMp4), Noise(2)));
    QVERIFY(WriteBytes(Item(kNoiseMp3), Noise(3)));
    QVERIFY(FirstHalfOf("clip.mp4", Item(kHalfMp4)));
    QVERIFY(FirstHalfOf("multi.mkv", Item(kHalfMkv)));
    QVERIFY(QDir(folder_.path()).mkdir(kFolder));
    QVERIFY(QFile::copy(TestMedia::Path("short1.mp4"), Item(kOddName)));
    QVERIFY(QFile::copy(TestMedia::Path("short2.mp4"), Item(kDash)));
  }

  void dropsOnTheMainWindowOneAfterAnother() {
    auto form = MakeMainWindow();
    // Each drop is judged alone: a looping list would go round these files by itself meanwhile.
    form->Controller().SetLoop(false);
    PlaylistModel& rows = FindPlaylistWindow()->Rows();
    const QStringList drops = {kEmpty,  kNoiseMkv, kNoiseMp4, kNoiseMp3, kHalfMp4, kHalfMkv,
                               kFolder, kMissing,  kOddName,  kDash,     kFifo};
    // Names of no file leave the list and what plays as they are.
    const QStringList noFiles = {kFolder, kMissing, kFifo};
    for (const QString& name : drops) {
      const int row = rows.Count();
      const QString title = form->windowTitle();
      TestMedia::DropFiles(form.get(), {Item(name)});
      const bool file = !noFiles.contains(name);
      QCOMPARE(rows.Count(), row + (file ? 1 : 0));
      QCOMPARE(form->windowTitle(), file ? Item(name) : title);
      if (file) QCOMPARE(rows.Path(row), Item(name));
      const int latency = WorstLatencyDuring(700);
      QVERIFY2(latency < kLatencyLimitMs,
               qPrintable(QString("%1: GUI blocked %2 ms").arg(name).arg(latency)));
    }

    TestMedia::DropFiles(form.get(), {TestMedia::Path("clip.mp4")});
    QTRY_COMPARE_WITH_TIMEOUT(form->Engine().State(), EngineState::Playing, kPatienceMs);
    QTRY_COMPARE_WITH_TIMEOUT(form->Engine().VideoSize(), QSize(320, 240), kPatienceMs);

    // A pipe is no file, whose reading would wait for a writer that never comes: the clip plays on.
    TestMedia::DropFiles(form.get(), {Item(kFifo)});
    QVERIFY(WorstLatencyDuring(700) < kLatencyLimitMs);
    QCOMPARE(form->Engine().State(), EngineState::Playing);
    QVERIFY(MsToClose(form) < kCloseLimitMs);
  }

  void loopingPlaylistMovesOnPastEveryFile_data() {
    QTest::addColumn<QString>("firstRow");
    QTest::newRow("empty file") << kEmpty;
    QTest::newRow("missing path") << kMissing;
    QTest::newRow("fifo") << kFifo;
  }

  // The run starts at row 1, goes through every file, loops to row 0, which cannot play, and goes on
  // past it to row 1 again.
  void loopingPlaylistMovesOnPastEveryFile() {
    QFETCH(QString, firstRow);
    QStringList paths = {Item(firstRow)};
    for (const QString& name : {kOddName, kNoiseMkv, kHalfMp4, kNoiseMp4, kNoiseMp3, kHalfMkv, kDash})
      paths << Item(name);
    auto form = MakeMainWindow();
    QVERIFY(Find<QAction>(*form, "loopAction")->isChecked());
    TestMedia::DropFiles(FindPlaylistWindow(), paths);
    QCOMPARE(FindPlaylistWindow()->Rows().Count(), paths.size());
    Find<QAction>(*form, "playlistAction")->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(FindPlaylistWindow()));
    QSignalSpy starts(form.get(), &QWidget::windowTitleChanged);

    TestMedia::DoubleClickRow(FindPlaylistWindow()->List(), 1);

    const int latency = WorstLatencyUntil([&] { return starts.count() > paths.size(); }, kPatienceMs);
    QStringList started;
    for (const QList<QVariant>& start : starts) started << start.first().toString();
    QCOMPARE(started.mid(0, paths.size() + 1), paths.mid(1) << paths.first() << paths[1]);
    QCOMPARE(FindPlaylistWindow()->Rows().Count(), paths.size());
    QVERIFY2(latency < kLatencyLimitMs, qPrintable(QString("GUI blocked %1 ms").arg(latency)));
    QVERIFY(MsToClose(form) < kCloseLimitMs);
  }

  // A file the engine cannot play ends there: the notice names it, its row stays, the next one plays,
  // and after the last one the list comes to rest with the after-playback choice.
  void fileThatCannotPlayEndsAsItsEndWould() {
    auto form = MakeMainWindow();
    Find<QAction>(*form, "loopAction")->setChecked(false);
    const QStringList paths = {TestMedia::Path("short1.mp4"), Item(kEmpty), TestMedia::Path("short2.mp4"),
                               Item(kEmpty)};
    QSignalSpy starts(form.get(), &QWidget::windowTitleChanged);
    QSignalSpy notices(&form->Controller(), &PlaybackController::Notice);
    QSignalSpy quit(&form->Controller(), &PlaybackController::QuitRequested);
    form->Controller().SetAfterLastRow(PlayerState::AfterPlayback::Quit);
    TestMedia::DropFiles(form.get(), paths);

    QTRY_COMPARE_WITH_TIMEOUT(quit.count(), 1, kPatienceMs);
    QStringList started;
    for (const QList<QVariant>& start : starts) started << start.first().toString();
    QCOMPARE(started, paths);
    QCOMPARE(notices.count(), 2);
    QCOMPARE(notices.first().first().toString(), "Nicht abspielbar: " + kEmpty);
    QCOMPARE(FindPlaylistWindow()->Rows().Count(), paths.size());
  }

  // Only the command line can name a path that really begins with "-": relative to the working folder.
  void commandLinePathBeginningWithDash() {
    const QString workingFolder = QDir::currentPath();
    QVERIFY(QDir::setCurrent(folder_.path()));
    auto form = MakeMainWindow({.arguments = {kDash}});
    QTRY_COMPARE_WITH_TIMEOUT(FindPlaylistWindow()->Rows().Count(), 1, kPatienceMs);
    QCOMPARE(FindPlaylistWindow()->Rows().Path(0), kDash);
    QTRY_COMPARE_WITH_TIMEOUT(form->Engine().VideoSize(), QSize(160, 120), kPatienceMs);
    QVERIFY(QDir::setCurrent(workingFolder));
  }

 private:
  QString Item(const QString& name) const { return folder_.filePath(name); }

  QTemporaryDir folder_;
};

QTEST_MAIN(BadMediaTest)
#include "BadMediaTest.moc"
