// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>
#include <functional>
#include <memory>

#include "playback/EngineBackend.h"

// An engine that answers from data the test sets and records every command it is given,
// for states libVLC cannot be brought into on demand. Reads do not change the data; commands
// only record (a real pause, too, is usually carried out later), unless pauseAnswersAtOnce.
class FakeEngine final : public EngineBackend {
 public:
  struct Data {
    bool hasPlayer = false;
    EngineState state = EngineState::NothingSpecial;
    qint64 length = 0;
    qint64 time = 0;
    float positionPercent = 0;
    int volume = 0;
    QSize videoSize;
    int currentSubtitle = -1;
    int subtitleCount = -1;
    QList<TrackDescription> subtitles;
    int audioTrackCount = -1;
    int videoTrackCount = 2;  // a picture and libVLC's "Disable" entry
    int currentAudioPosition = 0;
    QStringList audioNames;
    MediaTags tags;
    QList<MediaChapter> chapters;
    bool pauseAnswersAtOnce = false;  // as libVLC's input thread may, on the other core
    bool refusesPlay = false;         // as the real engine refuses a name that is no file
    QStringList calls;                // e.g. "Play(/a.mp4)", "Pause", "SetTime(3000)"
    EventSink sink;
    float rate = 1;
    qint64 frameDurationMs = 40;
    std::function<bool(const QString& path)> snapshot;  // writes the picture; none: no picture to take
    QStringList snapshotPaths;                          // where the snapshots were asked for
  };

  // The test keeps its own reference to the data after the window has taken the engine.
  explicit FakeEngine(std::shared_ptr<Data> data) : data_(std::move(data)) {}

  void SetEventSink(EventSink sink) override { data_->sink = std::move(sink); }
  bool HasPlayer() const override { return data_->hasPlayer; }
  bool Play(const QString& path, WId) override {
    Record(QString("Play(%1)").arg(path));
    return !data_->refusesPlay;
  }
  void Stop() override { Record("Stop"); }
  EngineState State() const override { return data_->state; }
  void Pause() override {
    Record("Pause");
    if (data_->pauseAnswersAtOnce) data_->state = EngineState::Paused;
  }
  void Resume() override { Record("Resume"); }
  qint64 Length() const override { return data_->length; }
  qint64 Time() const override { return data_->time; }
  float PositionPercent() const override { return data_->positionPercent; }
  void SetTime(qint64 ms) override { Record(QString("SetTime(%1)").arg(ms)); }
  void SetPositionPercent(double percent) override { Record(QString("SetPositionPercent(%1)").arg(percent)); }
  void SetVolume(int volume) override { Record(QString("SetVolume(%1)").arg(volume)); }
  int Volume() const override { return data_->volume; }
  QSize VideoSize() const override { return data_->videoSize; }
  // The writer runs on a worker; the test reads what it wrote down once the outcome is shown.
  PictureWriter SnapshotWriter() override {
    if (!data_->hasPlayer) return {};
    return [data = data_](const QString& path) {
      data->snapshotPaths.append(path);
      return data->snapshot && data->snapshot(path);
    };
  }
  MediaTags Tags() const override { return data_->tags; }
  QList<MediaChapter> Chapters() const override { return data_->chapters; }
  int CurrentSubtitle() const override { return data_->currentSubtitle; }
  int SubtitleCount() const override { return data_->subtitleCount; }
  QList<TrackDescription> SubtitleList() const override { return data_->subtitles; }
  void SelectSubtitle(int id) override { Record(QString("SelectSubtitle(%1)").arg(id)); }
  int AudioTrackCount() const override { return data_->audioTrackCount; }
  int VideoTrackCount() const override { return data_->videoTrackCount; }
  int CurrentAudioPosition() const override { return data_->currentAudioPosition; }
  QString AudioNameAt(int position) const override { return data_->audioNames.value(position); }
  void SelectAudioAt(int position) override { Record(QString("SelectAudioAt(%1)").arg(position)); }
  void SetRate(float rate) override {
    Record(QString("SetRate(%1)").arg(rate));
    data_->rate = rate;
  }
  float Rate() const override { return data_->rate; }
  void ShowNextFrame() override { Record("ShowNextFrame"); }
  qint64 FrameDurationMs() const override { return data_->frameDurationMs; }
  bool AddSubtitleFile(const QString& path) override {
    Record(QString("AddSubtitleFile(%1)").arg(path));
    return true;
  }
  bool StandInSubtitle(int trackId, const QString& path) override {
    Record(QString("StandInSubtitle(%1, %2)").arg(trackId).arg(path));
    return true;
  }
  void SetSubtitleDelay(qint64 ms) override { Record(QString("SetSubtitleDelay(%1)").arg(ms)); }
  void SetAudioDelay(qint64 ms) override { Record(QString("SetAudioDelay(%1)").arg(ms)); }
  void SetAspectRatio(const QString& ratio) override { Record(QString("SetAspectRatio(%1)").arg(ratio)); }
  void SetCropRatio(const QString& ratio) override { Record(QString("SetCropRatio(%1)").arg(ratio)); }

 private:
  void Record(const QString& call) { data_->calls.append(call); }

  std::shared_ptr<Data> data_;
};
