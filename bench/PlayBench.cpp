// SPDX-License-Identifier: GPL-3.0-or-later
// Plays one file to its end the way a user would (dropped on the window, quit after the last
// file) and prints start-up time, time to the first frame, CPU seconds and peak memory.
// Run under an X display: bench/PlayBench <file>.
#include <sys/resource.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <cstdio>

#include "app/MainWindow.h"
#include "tests/support/WindowFixture.h"
#include "widgets/VideoView.h"

namespace {

// Milliseconds since the kernel started this process, so that loading counts too.
double MsSinceProcessStart() {
  QFile stat("/proc/self/stat"), uptime("/proc/uptime");
  if (!stat.open(QIODevice::ReadOnly) || !uptime.open(QIODevice::ReadOnly)) return -1;
  const QByteArray statText = stat.readAll();
  const QList<QByteArray> fields = statText.mid(statText.lastIndexOf(')') + 2).split(' ');
  const double startTicks = fields.value(19).toDouble();  // field 22 of the full line
  const double upSeconds = uptime.readAll().split(' ').value(0).toDouble();
  return (upSeconds - startTicks / double(sysconf(_SC_CLK_TCK))) * 1000.0;
}

void PrintUsage() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const double cpu = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                     double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  std::printf("cpu_seconds %.2f\npeak_rss_mb %.1f\n", cpu, double(usage.ru_maxrss) / 1024.0);
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  if (argc < 2) return 2;
  MainWindow form(MainWindow::Setup{.arguments = QStringList()});
  QElapsedTimer sinceDrop;
  bool framed = false;
  QObject::connect(&form.Controller(), &PlaybackController::VideoOutChanged, [&](int count) {
    if (count <= 0 || framed) return;
    framed = true;
    std::printf("first_frame_ms %lld\n", sinceDrop.elapsed());
  });
  QObject::connect(&form, &MainWindow::TerminateRequested, [] {
    PrintUsage();
    QCoreApplication::quit();
  });
  Find<QAction>(form, "loopAction")->setChecked(false);
  Find<QAction>(form, "quitAfterPlaybackAction")->setChecked(true);
  form.show();
  QTimer::singleShot(0, [&] {
    std::printf("window_shown_ms %.0f\n", MsSinceProcessStart());
    sinceDrop.start();
    form.OpenDroppedFiles({QString::fromLocal8Bit(argv[1])});
  });
  return application.exec();
}
