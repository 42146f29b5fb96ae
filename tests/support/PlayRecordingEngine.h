// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>
#include <memory>

#include "platform/SoftwareOpenGl.h"
#include "playback/EngineBackend.h"
#include "playback/LibVlcEngine.h"

// The real engine, with every file it is asked to play written down, so that a test can count
// the starts that libVLC carries out.
class PlayRecordingEngine final : public EngineBackend {
 public:
  // The test keeps its own reference to the list after the window has taken the engine.
  explicit PlayRecordingEngine(std::shared_ptr<QStringList> plays) : plays_(std::move(plays)) {}

  // The sink goes straight to the real engine, so its events reach the receiver without passing
  // through this class.
  void SetEventSink(EventSink sink) override { engine_.SetEventSink(std::move(sink)); }
  bool HasPlayer() const override { return engine_.HasPlayer(); }
  bool Play(const QString& path, WId videoWindow) override {
    // Written down before the engine is asked, so a start that it refuses is in the list too. The
    // same path played twice gives two entries.
    plays_->append(path);
    return engine_.Play(path, videoWindow);
  }
  void Stop() override { engine_.Stop(); }
  EngineState State() const override { return engine_.State(); }
  // Pausing and resuming leave the list alone, so a file that is paused and resumed still counts
  // as one start.
  void Pause() override { engine_.Pause(); }
  void Resume() override { engine_.Resume(); }
  qint64 Length() const override { return engine_.Length(); }
  qint64 Time() const override { return engine_.Time(); }
  float PositionPercent() const override { return engine_.PositionPercent(); }
  // Seeks are not written down either. The engine is a member, not a base class, so if it called
  // its own Play while carrying out a command, that call would not come through the override above
  // and would not be counted.
  void SetTime(qint64 ms) override { engine_.SetTime(ms); }
  void SetPositionPercent(double percent) override { engine_.SetPositionPercent(percent); }
  void SetVolume(int volume) override { engine_.SetVolume(volume); }
  int Volume() const override { return engine_.Volume(); }
  QSize VideoSize() const override { return engine_.VideoSize(); }
  // The writer comes from the real engine as it is, so running it adds nothing to the list.
  PictureWriter SnapshotWriter() override { return engine_.SnapshotWriter(); }
  MediaTags Tags() const override { return engine_.Tags(); }
  QList<MediaChapter> Chapters() const override { return engine_.Chapters(); }
  int CurrentSubtitle() const override { return engine_.CurrentSubtitle(); }
  int SubtitleCount() const override { return engine_.SubtitleCount(); }
  QList<TrackDescription> SubtitleList() const override { return engine_.SubtitleList(); }
  void SelectSubtitle(int id) override { engine_.SelectSubtitle(id); }
  int AudioTrackCount() const override { return engine_.AudioTrackCount(); }
  int VideoTrackCount() const override { return engine_.VideoTrackCount(); }
  int CurrentAudioPosition() const override { return engine_.CurrentAudioPosition(); }
  QString AudioNameAt(int position) const override { return engine_.AudioNameAt(position); }
  void SelectAudioAt(int position) override { engine_.SelectAudioAt(position); }
  void SetRate(float rate) override { engine_.SetRate(rate); }
  float Rate() const override { return engine_.Rate(); }
  void ShowNextFrame() override { engine_.ShowNextFrame(); }
  qint64 FrameDurationMs() const override { return engine_.FrameDurationMs(); }
  bool AddSubtitleFile(const QString& path) override { return engine_.AddSubtitleFile(path); }
  bool StandInSubtitle(int trackId, const QString& path) override {
    return engine_.StandInSubtitle(trackId, path);
  }
  void SetSubtitleDelay(qint64 ms) override { engine_.SetSubtitleDelay(ms); }
  void SetAudioDelay(qint64 ms) override { engine_.SetAudioDelay(ms); }
  void SetAspectRatio(const QString& ratio) override { engine_.SetAspectRatio(ratio); }
  void SetCropRatio(const QString& ratio) override { engine_.SetCropRatio(ratio); }

 private:
  // Shared with the test, so the list can still be read after this object is gone. Play uses it
  // unchecked, so it must not be null.
  std::shared_ptr<QStringList> plays_;
  // Made together with this object, with the answer that Likely() gives at that moment. Being
  // declared last, it is destroyed first, while the list still exists.
  LibVlcEngine engine_{SoftwareOpenGl::Likely()};
};
