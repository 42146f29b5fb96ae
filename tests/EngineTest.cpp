// SPDX-License-Identifier: GPL-3.0-or-later
// The real engine on its own: its decoder module loaded before the first file; where it reads a file
// before starting it, the decoder's threads follow the picture size, and a stop or a newer file
// during that reading wins; a file's chapters.
#include <QDir>
#include <QFile>
#include <QList>
#include <QMutex>
#include <QTcpServer>
#include <QThread>
#include <QWidget>
#include <QtTest>
#include <algorithm>
#include <memory>

#include "playback/LibVlcEngine.h"
#include "playback/LibVlcInstanceOptions.h"
#include "tests/support/Patience.h"
#include "tests/support/PostedEvents.h"
#include "tests/support/SettledReading.h"
#include "tests/support/TestMedia.h"

namespace {

QByteArray ProcessMaps() {
  QFile maps("/proc/self/maps");
  return maps.open(QIODevice::ReadOnly) ? maps.readAll() : QByteArray();
}

int ProcessThreads() {
  return int(QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

// A plain-X11 engine as a machine without GPU gets it, with the events it reported.
class EngineUnderTest {
 public:
  EngineUnderTest() : engine_(std::make_unique<LibVlcEngine>(true)) {
    // A loaded machine may read a file for seconds; the product's limit would then start it unmeasured.
    engine_->SetMeasureTimeLimit(kPatienceMs);
    engine_->SetEventSink([this](EngineEvent event, qint64) {
      QMutexLocker lock(&mutex_);
      events_.append(event);
    });
  }
  ~EngineUnderTest() {
    engine_.reset();
    qDeleteAll(windows_);
  }

  bool Play(const QString& name) {
    auto* window = new QWidget;
    window->setAttribute(Qt::WA_NativeWindow);
    window->resize(320, 240);
    window->show();
    windows_.append(window);
    return engine_->Play(TestMedia::Path(name), window->winId());
  }
  LibVlcEngine& Engine() { return *engine_; }
  int Count(EngineEvent event) {
    QMutexLocker lock(&mutex_);
    return int(events_.count(event));
  }

 private:
  std::unique_ptr<LibVlcEngine> engine_;
  QList<QWidget*> windows_;
  QMutex mutex_;
  QList<EngineEvent> events_;
};

// The thread count once it has stayed the same for a while: a loaded machine may still be starting
// or ending the threads of reading the file long after its picture shows.
int SettledThreadCount() {
  constexpr int kSameReadings = 30;  // about a third of a second on an idle machine
  return SettledReading(ProcessThreads, kSameReadings);
}

// Threads of the whole process while the file plays, its picture shown.
int ThreadsWhilePlaying(const QString& name) {
  EngineUnderTest engine;
  if (!engine.Play(name)) return -1;
  if (!QTest::qWaitFor([&] { return engine.Count(EngineEvent::VideoOutChanged) > 0; }, kPatienceMs))
    return -1;
  return SettledThreadCount();
}

}  // namespace

Q_DECLARE_METATYPE(MediaChapter)

class EngineTest : public QObject {
  Q_OBJECT

 private slots:
  // First, before any file of this process: the decoder's module comes while the engine waits for its
  // first file, not when that file starts.
  void decoderModuleIsLoadedBeforeTheFirstFile() {
    QVERIFY(!ProcessMaps().contains("libavcodec_plugin.so"));
    const LibVlcEngine engine(true);
    QTRY_VERIFY_WITH_TIMEOUT(ProcessMaps().contains("libavcodec_plugin.so"), kPatienceMs);
  }

  // Frame threads each hold pictures and cost CPU; one thread keeps up with small pictures.
  void decoderThreadsFollowPictureSize() {
    if (QThread::idealThreadCount() < 2) QSKIP("one core: one decoder thread for every size");
    const int small = ThreadsWhilePlaying("clip.mp4");
    const int large = ThreadsWhilePlaying("large.mp4");
    QVERIFY(small > 0 && large > 0);
    // A frame thread per core, up to the bound; other threads come and go around the decoder's, and
    // a sanitized build counts a few less.
    const int added = large - small;
    const int bound = std::min(QThread::idealThreadCount(), LibVlcInstanceOptions::kMostFrameThreads);
    QVERIFY2(added > 1 && added <= bound,
             qPrintable(QString("%1 threads more, bound %2").arg(added).arg(bound)));
  }

  void newerFileWinsWhileTheFirstIsRead() {
    EngineUnderTest engine;
    QVERIFY(engine.Play("clip.mp4"));
    QVERIFY(engine.Play("hd.mp4"));
    QTRY_COMPARE_WITH_TIMEOUT(engine.Engine().VideoSize(), QSize(1280, 720), kPatienceMs);
    QTRY_COMPARE_WITH_TIMEOUT(engine.Count(EngineEvent::VideoWindowReleased), 1, kPatienceMs);
    // The first file's player is gone, the second has played on, and what both handed to this thread
    // has been delivered: a wrong start of the first would have shown by now.
    QTRY_VERIFY_WITH_TIMEOUT(engine.Engine().Time() >= 1000, kPatienceMs);
    QVERIFY(PostedEvents::Delivered());
    QCOMPARE(engine.Count(EngineEvent::Playing), 1);
    QCOMPARE(engine.Count(EngineEvent::VideoWindowReleased), 1);
  }

  void stopWhileTheFileIsReadStartsNothing() {
    EngineUnderTest engine;
    QVERIFY(engine.Play("clip.mp4"));
    engine.Engine().Stop();
    QTRY_COMPARE_WITH_TIMEOUT(engine.Count(EngineEvent::VideoWindowReleased), 1, kPatienceMs);
    // The player is gone, and a start it had handed to this thread would have been delivered.
    QVERIFY(PostedEvents::Delivered());
    QCOMPARE(engine.Count(EngineEvent::Playing), 0);
    QVERIFY(!engine.Engine().HasPlayer());
  }

  // Every file gets a fresh player: the speed set once holds for each of them.
  void speedHoldsForEveryLaterFile() {
    EngineUnderTest engine;
    engine.Engine().SetRate(1.5f);
    QVERIFY(engine.Play("long.mp4"));
    QTRY_COMPARE_WITH_TIMEOUT(engine.Count(EngineEvent::Playing), 1, kPatienceMs);
    QCOMPARE(engine.Engine().Rate(), 1.5f);
    engine.Engine().SetRate(0.5f);
    QCOMPARE(engine.Engine().Rate(), 0.5f);
    QVERIFY(engine.Play("clip.mp4"));
    QTRY_COMPARE_WITH_TIMEOUT(engine.Count(EngineEvent::Playing), 2, kPatienceMs);
    QCOMPARE(engine.Engine().Rate(), 0.5f);
  }

  // libVLC holds the film back by as much as a delay below 0 grows, its clock reading 0 meanwhile:
  // subtitles or sound moved many seconds earlier leave the film running on from where it was.
  void delayFarBelowZeroKeepsTheFilmRunning_data() {
    QTest::addColumn<bool>("subtitles");
    QTest::newRow("subtitles") << true;
    QTest::newRow("sound") << false;
  }
  void delayFarBelowZeroKeepsTheFilmRunning() {
    QFETCH(bool, subtitles);
    constexpr qint64 kDelayMs = -20000;
    EngineUnderTest engine;
    QVERIFY(engine.Play("longer.mp4"));
    QTRY_VERIFY_WITH_TIMEOUT(engine.Engine().Time() > 1000, kPatienceMs);
    const qint64 before = engine.Engine().Time();
    subtitles ? engine.Engine().SetSubtitleDelay(kDelayMs) : engine.Engine().SetAudioDelay(kDelayMs);
    qint64 lowest = before;
    QVERIFY(QTest::qWaitFor(
        [&] {
          const qint64 time = engine.Engine().Time();
          lowest = std::min(lowest, time);
          return time > before + 1000;
        },
        kPatienceMs));
    QVERIFY2(lowest > before - 1000, qPrintable(QString("went back from %1 to %2").arg(before).arg(lowest)));
  }

  // Known by the playing event, in both containers that carry chapters, names as the file spells them.
  void readsTheChaptersOfTheFile_data() {
    QTest::addColumn<QString>("clip");
    QTest::addColumn<QList<MediaChapter>>("chapters");
    const QList<MediaChapter> three{{0, "Anfang"}, {3000, "Mitte"}, {6000, "Schluss"}};
    QTest::newRow("Matroska") << "chapters.mkv" << three;
    QTest::newRow("MP4") << "chapters.mp4" << three;
    QTest::newRow("none") << "clip.mp4" << QList<MediaChapter>();
  }
  void readsTheChaptersOfTheFile() {
    QFETCH(QString, clip);
    QFETCH(QList<MediaChapter>, chapters);
    EngineUnderTest engine;
    QVERIFY(engine.Engine().Chapters().isEmpty());
    QVERIFY(engine.Play(clip));
    QTRY_COMPARE_WITH_TIMEOUT(engine.Count(EngineEvent::Playing), 1, kPatienceMs);
    QCOMPARE(engine.Engine().Chapters(), chapters);
  }

  // However much a name looks like an address, only a file plays: nothing reaches the network.
  void playsFilesOnly_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("address") << "http://127.0.0.1:%1/x.mp4";
    QTest::newRow("address as a folder") << "/http://127.0.0.1:%1/x.mp4";
    QTest::newRow("other protocol") << "rtsp://127.0.0.1:%1/x";
    QTest::newRow("folder") << TestMedia::Path("");
  }
  void playsFilesOnly() {
    QFETCH(QString, name);
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    EngineUnderTest engine;
    QVERIFY(!engine.Engine().Play(name.arg(server.serverPort()), 0));
    QVERIFY(!engine.Engine().HasPlayer());
    QVERIFY(!server.hasPendingConnections());
  }
};

QTEST_MAIN(EngineTest)
#include "EngineTest.moc"
