// SPDX-License-Identifier: GPL-3.0-or-later
// Hundreds of file switches under the real engine: drops on the main window and double clicks in the
// playlist, with context-menu rebuilds between them. Every start leaves its row, and resident memory
// stays flat once the first switches have warmed everything up.
#include <malloc.h>
#include <unistd.h>

#include <QFile>
#include <QTreeView>
#include <QtTest>

#include "app/ContextMenu.h"
#include "app/MainWindow.h"
#include "playlist/PlaylistWindow.h"
#include "tests/support/Patience.h"
#include "tests/support/TestMedia.h"
#include "tests/support/WindowFixture.h"
#include "widgets/VideoView.h"

namespace {

#ifdef __SANITIZE_ADDRESS__
// The sanitizer's quarantine keeps freed memory resident on purpose, and every switch costs more;
// LeakSanitizer answers the memory question there.
constexpr bool kMeasureMemory = false;
constexpr int kDefaultSwitches = 100;
#else
constexpr bool kMeasureMemory = true;
constexpr int kDefaultSwitches = 500;
#endif

// Libraries, caches and the first rows settle in over the first hundred switches.
constexpr int kWarmUpSwitches = 100;
constexpr int kSwitchIntervalMs = 120;
constexpr qint64 kGrowthLimitBytes = 10 * 1024 * 1024;

// Each switch gives libVLC a fresh player with fresh threads, and glibc hands new threads heap
// arenas of their own (up to 8 per core), whose fragmentation alone moves resident memory by tens
// of megabytes from run to run. With one arena what stays resident is what live allocations hold,
// which is where a leak shows. Set before main, so before Qt or libVLC start any thread.
const bool kOneHeapArena = kMeasureMemory && mallopt(M_ARENA_MAX, 1) == 1;

int Switches() {
  bool ok = false;
  const int fromEnvironment = qEnvironmentVariableIntValue("KINORAMA_SOAK_SWITCHES", &ok);
  return ok ? fromEnvironment : kDefaultSwitches;
}

qint64 ResidentBytes() {
  QFile statm("/proc/self/statm");
  if (!statm.open(QIODevice::ReadOnly)) return -1;
  const QList<QByteArray> fields = statm.readAll().split(' ');
  return fields.size() < 2 ? -1 : fields[1].toLongLong() * sysconf(_SC_PAGESIZE);
}

// Once the file plays and every player of the switches before has been stopped and released,
// which hands its video surface back: one surface is left.
qint64 SettledResidentBytes(MainWindow& form) {
  auto* video = Find<VideoView>(form, "videoView");
  if (!QTest::qWaitFor([&] { return form.Engine().State() == EngineState::Playing; }, kPatienceMs)) return -1;
  if (!QTest::qWaitFor([&] { return video->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size() == 1; },
                       kPatienceMs))
    return -1;
  // Free pages inside the heap go back to the system; what stays is held by live allocations.
  malloc_trim(0);
  return ResidentBytes();
}

}  // namespace

class SoakTest : public QObject {
  Q_OBJECT

 private slots:
  void switchingFilesHundredsOfTimes() {
    const int switches = Switches();
    if (kMeasureMemory) QVERIFY(switches > kWarmUpSwitches);
    const QStringList clips = {TestMedia::Path("short1.mp4"), TestMedia::Path("short2.mp4"),
                               TestMedia::Path("short3.mp4")};
    const std::unique_ptr<MainWindow> window = MakeMainWindow();
    MainWindow& form = *window;
    Find<QAction>(form, "playlistAction")->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(FindPlaylistWindow()));
    PlaylistModel& rows = FindPlaylistWindow()->Rows();
    qint64 warmedUp = 0;

    for (int i = 0; i < switches; ++i) {
      if (kMeasureMemory && i == kWarmUpSwitches) warmedUp = SettledResidentBytes(form);
      if (i % 2 == 0) {
        const QString clip = clips[(i / 2) % clips.size()];
        TestMedia::DropFiles(&form, {clip});
        QCOMPARE(rows.Count(), i / 2 + 1);
        QCOMPARE(rows.Path(rows.Count() - 1), clip);
        QCOMPARE(rows.FirstMarked(), rows.Count() - 1);
      } else {
        const int row = (i * 7) % rows.Count();
        TestMedia::DoubleClickRow(FindPlaylistWindow()->List(), row);
        QCOMPARE(rows.FirstMarked(), row);
        QCOMPARE(form.windowTitle(), rows.Path(row));
      }
      if (i % 5 == 0) Find<ContextMenu>(form, "contextMenu")->Prepare();
      QTest::qWait(kSwitchIntervalMs);
    }
    QTRY_COMPARE_WITH_TIMEOUT(form.Engine().State(), EngineState::Playing, kPatienceMs);

    if (kMeasureMemory) {
      const qint64 settled = SettledResidentBytes(form);
      const qint64 growth = settled - warmedUp;
      qInfo("resident memory after %d switches: %+.1f MB since switch %d", switches, growth / 1048576.0,
            kWarmUpSwitches);
      QVERIFY(kOneHeapArena);
      QVERIFY(warmedUp > 0 && settled > 0);
      QVERIFY2(growth < kGrowthLimitBytes, qPrintable(QString("grew by %1 bytes").arg(growth)));
    }
  }
};

QTEST_MAIN(SoakTest)
#include "SoakTest.moc"
