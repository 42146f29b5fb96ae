// SPDX-License-Identifier: GPL-3.0-or-later
// What opening a playlist file of 10,000 entries costs: reading it alone, and the player taking
// every entry into its playlist and starting the first (aim: well under a second); and the window's
// thread while the same list is appended five times more, and the playlist grows past 50,000 rows.
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "control/PlaybackController.h"
#include "control/PlaylistFileReader.h"
#include "tests/support/FakeEngine.h"
#include "tests/support/RecordingPowerActions.h"

namespace {

constexpr int kEntries = 10000;

// Every entry an existing file beside the list, with its #EXTINF line as players write them.
QString WriteList(const QTemporaryDir& folder) {
  QByteArray list = "#EXTM3U\n";
  for (int entry = 0; entry < kEntries; ++entry) {
    const QByteArray name = "Folge " + QByteArray::number(entry) + ".mkv";
    QFile(folder.filePath(QString::fromUtf8(name))).open(QIODevice::WriteOnly);
    list += "#EXTINF:1440,Folge " + QByteArray::number(entry) + '\n' + name + '\n';
  }
  const QString path = folder.filePath("Serie.m3u8");
  QFile file(path);
  if (file.open(QIODevice::WriteOnly)) file.write(list);
  return path;
}

double Milliseconds(const QElapsedTimer& clock) { return double(clock.nsecsElapsed()) / 1e6; }

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  QTemporaryDir folder;
  const QString list = WriteList(folder);

  QElapsedTimer clock;
  clock.start();
  const PlaylistFileReader::Entries entries = PlaylistFileReader::Read(list);
  std::printf("reading a list of %d entries: %.1f ms (%lld taken)\n", kEntries, Milliseconds(clock),
              qlonglong(entries.files.size()));

  QStringList powerCalls;
  PlaybackController controller(std::make_unique<FakeEngine>(std::make_shared<FakeEngine::Data>()),
                                std::make_unique<RecordingPowerActions>(&powerCalls));
  clock.restart();
  controller.OpenFile(list);
  const double callMs = Milliseconds(clock);
  while (controller.Opening()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  std::printf("opening it in the player: %.1f ms until the call returns, %.1f ms until listed (%d rows)\n",
              callMs, Milliseconds(clock), controller.Playlist().Count());

  QElapsedTimer turn;
  double longestTurnMs = 0;
  clock.restart();
  for (int time = 0; time < 5; ++time) controller.AppendFiles({list});
  while (controller.Opening()) {
    turn.start();
    QCoreApplication::processEvents();
    longestTurnMs = std::max(longestTurnMs, Milliseconds(turn));
  }
  std::printf(
      "appending it five times more: %.1f ms until listed (%d rows), longest turn of the event loop %.1f "
      "ms\n",
      Milliseconds(clock), controller.Playlist().Count(), longestTurnMs);
  return 0;
}
