// SPDX-License-Identifier: GPL-3.0-or-later
// What one of the engine's time events costs the display with a long playlist, how many engine reads
// it makes, and what appending a large drop of files to the playlist costs.
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/MainWindow.h"
#include "desktop/LauncherProgress.h"
#include "playlist/PlaylistWindow.h"
#include "tests/support/FakeEngine.h"
#include "tests/support/TestMedia.h"
#include "tests/support/WindowFixture.h"

namespace {

constexpr int kRows = 10000;
// At 250 ms an event, the single counted one and the two rounds of 200 add 100,250 ms: the time
// goes from 754,000 to 854,250, well inside the film's 5,400,000. A much larger count would run
// past its end.
constexpr int kTicks = 200;

// Answers like the test engine and counts every read the program makes of it.
class CountingEngine final : public EngineBackend {
 public:
  // The data stays shared with main, which goes on changing the time and sending events through it
  // while the window reads the same values back through this wrapper.
  explicit CountingEngine(std::shared_ptr<FakeEngine::Data> data) : inner_(std::move(data)) {}

  int Reads() const { return reads_; }
  void ResetReads() { reads_ = 0; }

  void SetEventSink(EventSink sink) override { inner_.SetEventSink(std::move(sink)); }
  bool HasPlayer() const override { return Read(inner_.HasPlayer()); }
  bool Play(const QString& path, WId window) override { return inner_.Play(path, window); }
  void Stop() override { inner_.Stop(); }
  EngineState State() const override { return Read(inner_.State()); }
  void Pause() override { inner_.Pause(); }
  void Resume() override { inner_.Resume(); }
  qint64 Length() const override { return Read(inner_.Length()); }
  qint64 Time() const override { return Read(inner_.Time()); }
  float PositionPercent() const override { return Read(inner_.PositionPercent()); }
  void SetTime(qint64 ms) override { inner_.SetTime(ms); }
  void SetPositionPercent(double percent) override { inner_.SetPositionPercent(percent); }
  void SetVolume(int volume) override { inner_.SetVolume(volume); }
  int Volume() const override { return Read(inner_.Volume()); }
  QSize VideoSize() const override { return Read(inner_.VideoSize()); }
  PictureWriter SnapshotWriter() override { return inner_.SnapshotWriter(); }
  // Tags, chapters and the snapshot writer are passed on without Read, as commands are, so the
  // printed number leaves them out.
  MediaTags Tags() const override { return inner_.Tags(); }
  QList<MediaChapter> Chapters() const override { return inner_.Chapters(); }
  int CurrentSubtitle() const override { return Read(inner_.CurrentSubtitle()); }
  int SubtitleCount() const override { return Read(inner_.SubtitleCount()); }
  QList<TrackDescription> SubtitleList() const override { return Read(inner_.SubtitleList()); }
  void SelectSubtitle(int id) override { inner_.SelectSubtitle(id); }
  int AudioTrackCount() const override { return Read(inner_.AudioTrackCount()); }
  int VideoTrackCount() const override { return Read(inner_.VideoTrackCount()); }
  int CurrentAudioPosition() const override { return Read(inner_.CurrentAudioPosition()); }
  QString AudioNameAt(int position) const override { return Read(inner_.AudioNameAt(position)); }
  void SelectAudioAt(int position) override { inner_.SelectAudioAt(position); }
  void SetRate(float rate) override { inner_.SetRate(rate); }
  float Rate() const override { return Read(inner_.Rate()); }
  void ShowNextFrame() override { inner_.ShowNextFrame(); }
  qint64 FrameDurationMs() const override { return Read(inner_.FrameDurationMs()); }
  bool AddSubtitleFile(const QString& path) override { return inner_.AddSubtitleFile(path); }
  bool StandInSubtitle(int trackId, const QString& path) override {
    return inner_.StandInSubtitle(trackId, path);
  }
  void SetSubtitleDelay(qint64 ms) override { inner_.SetSubtitleDelay(ms); }
  void SetAudioDelay(qint64 ms) override { inner_.SetAudioDelay(ms); }
  void SetAspectRatio(const QString& ratio) override { inner_.SetAspectRatio(ratio); }
  void SetCropRatio(const QString& ratio) override { inner_.SetCropRatio(ratio); }

 private:
  // The argument is evaluated first, so the inner engine has already answered when the count goes
  // up. Wrapping the value lets one template serve every return type; a getter that skips it still
  // works but goes uncounted.
  template <typename T>
  T Read(T value) const {
    ++reads_;
    return value;
  }

  FakeEngine inner_;
  // Mutable because the getters that count are const overrides.
  mutable int reads_ = 0;
};

struct Microseconds {
  double median;
  double mean;
};

// Times each run on its own, in microseconds, and sorts the samples to find the median. It needs
// at least one run, as both results divide by or index into the samples. For an even number the
// median is the upper of the middle two: sample 100 of 0 to 199 for 200 runs. With one run, median
// and mean are both that sample.
template <typename Run>
Microseconds Measure(int runs, Run run) {
  std::vector<double> samples;
  QElapsedTimer clock;
  for (int i = 0; i < runs; ++i) {
    clock.start();
    run();
    // The clock is read before the vector can grow, so growing it is not part of any sample.
    samples.push_back(clock.nsecsElapsed() / 1000.0);
  }
  std::sort(samples.begin(), samples.end());
  double sum = 0;
  for (double sample : samples) sum += sample;
  return {samples[samples.size() / 2], sum / samples.size()};
}

// Pads the number to five digits, so row 7 gives film00007.mp4 and all paths of the list are
// equally long.
QString RowPath(int row) { return QString("/media/Filme/film%1.mp4").arg(row, 5, 10, QChar('0')); }

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // A film of 1 h 30 min at 12 min 34 s.
  auto data = std::make_shared<FakeEngine::Data>();
  data->hasPlayer = true;
  data->state = EngineState::Playing;
  data->length = 5400000;
  data->time = 754000;
  // 754,000 of 5,400,000 ms is 13.962963 percent. The time events below move only the time, not
  // this value.
  data->positionPercent = 13.962963f;
  auto engine = std::make_unique<CountingEngine>(data);
  // Taken before the move, which leaves the unique_ptr empty. The window owns the engine from then
  // on, so this pointer must not be used after the window has gone.
  CountingEngine* counter = engine.get();
  MainWindow form(MainWindow::Setup{.engine = std::move(engine), .arguments = QStringList()});
  form.show();
  QCoreApplication::processEvents();

  std::printf("launcher progress: %s\n", form.findChild<LauncherProgress*>("launcherProgress")
                                             ? "on (session bus)"
                                             : "off (no session bus)");
  form.setWindowTitle(RowPath(kRows - 1));
  // Each event a quarter of a second on, as libVLC sends them.
  const auto timeEvent = [&data] { data->sink(EngineEvent::TimeChanged, data->time += 250); };
  // Drops the reads made while the window was built and shown, so that the number printed belongs
  // to one event alone.
  counter->ResetReads();
  timeEvent();
  std::printf("engine reads per time event: %d\n", counter->Reads());

  // Nothing turns the event loop between these events, so work they leave posted for it, such as
  // repaints, is not in the samples.
  const Microseconds empty = Measure(kTicks, timeEvent);
  std::printf("one time event, empty playlist: median %.1f us, mean %.1f us\n", empty.median, empty.mean);

  QStringList paths;
  for (int row = 0; row < kRows; ++row) paths << RowPath(row);
  // Run once, because a second drop would land on a list that is already filled. The median is
  // then the single sample, divided by 1000 to give milliseconds.
  const Microseconds drop = Measure(1, [&] { TestMedia::DropFiles(FindPlaylistWindow(), paths); });
  std::printf("dropping %d files on the playlist: %.1f ms\n", kRows, drop.median / 1000);

  // The playing row is the last; its length is in, so a time event must not walk the rows.
  data->sink(EngineEvent::LengthChanged, data->length);
  // Same event and same number of runs as with the empty playlist, so the difference between the
  // two results is what the rows cost.
  const Microseconds full = Measure(kTicks, timeEvent);
  std::printf("one time event, %d rows: median %.1f us, mean %.1f us (rows now: %d, last length %s)\n", kRows,
              full.median, full.mean, FindPlaylistWindow()->Rows().Count(),
              qPrintable(FindPlaylistWindow()->Rows().Length(kRows - 1)));
  return 0;
}
