// SPDX-License-Identifier: GPL-3.0-or-later
// Asks a running player over MPRIS for its playback status every 10 ms, one question at a time, and
// prints the longest wait for an answer in each part of a run: the window's thread answers MPRIS, so a
// wait is as long as the window is frozen. Parts are named on standard input, a line each ("start",
// "switches" ...); the run ends with standard input or once the player has left the bus.
// Usage: StallProbe <bus name>   (prints "<part> <longest wait ms> <answers>" per part)
#include <unistd.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QElapsedTimer>
#include <QSocketNotifier>
#include <QTimer>
#include <cstdio>

namespace {

constexpr int kTickMs = 10;

class Probe : public QObject {
 public:
  explicit Probe(const QString& busName) : busName_(busName) {
    connect(&ticks_, &QTimer::timeout, this, &Probe::Ask);
    ticks_.setTimerType(Qt::PreciseTimer);
    ticks_.start(kTickMs);
    connect(&input_, &QSocketNotifier::activated, this, &Probe::ReadPart);
  }

 private:
  void Ask() {
    if (waiting_) return;
    QDBusMessage question = QDBusMessage::createMethodCall(busName_, "/org/mpris/MediaPlayer2",
                                                           "org.freedesktop.DBus.Properties", "Get");
    question << "org.mpris.MediaPlayer2.Player"
             << "PlaybackStatus";
    waiting_ = true;
    asked_.start();
    auto* watcher =
        new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(question, 60'000), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* answer) {
      answer->deleteLater();
      waiting_ = false;
      // A question still open when the player leaves waited for as long as the window did.
      const bool unknown = answer->error().type() == QDBusError::ServiceUnknown;
      if (!unknown) longestMs_ = std::max(longestMs_, asked_.elapsed());
      if (answer->isError()) return LeaveIfGone();
      seen_ = true;
      ++answers_;
    });
  }

  // Before the player has taken its name there is nobody to ask; once it has left, the run is over.
  void LeaveIfGone() {
    if (seen_ && !QDBusConnection::sessionBus().interface()->isServiceRegistered(busName_)) Finish();
  }

  void ReadPart() {
    char line[256];
    const ssize_t read = ::read(STDIN_FILENO, line, sizeof line - 1);
    if (read <= 0) return Finish();
    line[read] = '\0';
    PrintPart();
    part_ = QString::fromLocal8Bit(line).trimmed().split('\n').last();
  }

  void PrintPart() {
    if (!part_.isEmpty()) std::printf("%s %lld %d\n", qPrintable(part_), longestMs_, answers_);
    std::fflush(stdout);
    longestMs_ = 0;
    answers_ = 0;
  }

  void Finish() {
    PrintPart();
    part_.clear();
    QCoreApplication::quit();
  }

  QString busName_;
  QTimer ticks_;
  QSocketNotifier input_{STDIN_FILENO, QSocketNotifier::Read};
  QElapsedTimer asked_;
  bool waiting_ = false;
  bool seen_ = false;
  QString part_;
  qint64 longestMs_ = 0;
  int answers_ = 0;
};

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication application(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: StallProbe <bus name>\n");
    return 2;
  }
  Probe probe(QString::fromLocal8Bit(argv[1]));
  return application.exec();
}
