// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QThreadPool>
#include <memory>

#include "playback/EngineBackend.h"
#include "playback/LibVlcOwners.h"

struct libvlc_event_t;

// The only place that calls libVLC.
//
// libVLC 3 stops a player synchronously and, on some Matroska files, for seconds. A player that
// has to stop is therefore handed to a worker thread that stops and releases it, and the next
// file gets a fresh player, so the GUI thread never waits for a stop. Each player draws into the
// window it was given until the worker has released it.
class LibVlcEngine final : public EngineBackend {
 public:
  // The plain X11 video output is chosen where OpenGL would run on the CPU.
  explicit LibVlcEngine(bool plainX11Output);
  ~LibVlcEngine() override;

  void SetEventSink(EventSink sink) override;
  bool HasPlayer() const override;
  // How long a file may take to be read for its picture size before it starts without it.
  void SetMeasureTimeLimit(int ms) { measureTimeLimitMs_ = ms; }

  bool Play(const QString& path, WId videoWindow) override;
  void Stop() override;
  EngineState State() const override;
  void Pause() override;
  void Resume() override;

  qint64 Length() const override;
  qint64 Time() const override;
  float PositionPercent() const override;
  void SetTime(qint64 ms) override;
  void SetPositionPercent(double percent) override;
  void SetVolume(int volume) override;
  int Volume() const override;
  QSize VideoSize() const override;
  bool TakeSnapshot(const QString& path) override;
  MediaTags Tags() const override;
  QList<MediaChapter> Chapters() const override;

  int CurrentSubtitle() const override;
  int SubtitleCount() const override;
  QList<TrackDescription> SubtitleList() const override;
  void SelectSubtitle(int id) override;
  int AudioTrackCount() const override;
  int VideoTrackCount() const override;
  int CurrentAudioPosition() const override;
  QString AudioNameAt(int position) const override;
  void SelectAudioAt(int position) override;
  void SetRate(float rate) override;
  float Rate() const override;
  void ShowNextFrame() override;
  qint64 FrameDurationMs() const override;
  bool AddSubtitleFile(const QString& path) override;
  // Shares the engine's instance and its workers, so the engine must outlive it.
  std::unique_ptr<PicturePreview> CreatePreview(const QString& path, QSize shownSize) override;

 private:
  struct Player;

  void CreatePlayer();
  void RetirePlayer();
  bool StartMeasuring(LibVlcMedia media);
  void StartMeasured(int generation);
  static void StopMeasuring(Player& player);
  static void OnMeasured(const libvlc_event_t* event, void* data);
  static void OnEvent(const libvlc_event_t* event, void* data);
  // Which player raised an event, and after which of its seeks.
  struct Origin {
    int generation = 0;
    int seeks = 0;
  };
  void Forward(Origin origin, EngineEvent event, qint64 value);
  void NameAddedSubtitle(int generation, int id);
  void WatchVideoSize();
  void FollowVideoSize(int watch, int readsLeft);

  const bool plainX11Output_;
  LibVlcInstance instance_;  // declared first, so that it goes after every player
  std::unique_ptr<Player> player_;
  int generation_ = 0;
  int sizeWatches_ = 0;
  int volume_ = -1;  // carried over to each fresh player
  int measureTimeLimitMs_ = 1000;
  EventSink sink_;
  QThreadPool retirements_;
  QObject receiver_;  // takes the starts queued from libVLC's threads; pending ones die with it
  float rate_ = 1;    // carried over to each fresh player
};
