// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <functional>
#include <future>
#include <memory>
#include <optional>

#include "playback/EngineBackend.h"
#include "playback/LibVlcOwners.h"
#include "playback/LibVlcPlayerLife.h"
#include "playback/PlayerEventTarget.h"
#include "playback/PlayerRetirement.h"
#include "playback/PreviewInstance.h"
#include "playback/VideoSizePolling.h"

// The only place that calls libVLC, as a facade over its parts: the instance's tuning
// (LibVlcInstanceOptions), the current player (LibVlcPlayerLife) and its retirement
// (PlayerRetirement), the look into a file before it starts (VideoSizeMeasuring), the events
// (LibVlcEventTranslation), the picture size (VideoSizePolling) and the queries of tracks and
// chapters (LibVlcTrackQueries).
//
// The next file gets a fresh player while the one before stops on a worker, so the GUI thread never
// waits for a stop; one that reached its end stops once the fresh one draws.
class LibVlcEngine final : public EngineBackend, private PlayerEventTarget {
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
  PictureWriter SnapshotWriter() override;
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
  bool StandInSubtitle(int trackId, const QString& path) override;
  void SetSubtitleDelay(qint64 ms) override;
  void SetAudioDelay(qint64 ms) override;
  void SetAspectRatio(const QString& ratio) override;
  void SetCropRatio(const QString& ratio) override;
  // Shares the engine's workers, so the engine must outlive it.
  std::unique_ptr<PicturePreview> CreatePreview(const QString& path, QSize shownSize,
                                                qreal pixelRatio) override;

 private:
  void CreatePlayer();
  void RetirePlayer();
  void Retire(std::unique_ptr<LibVlcPlayerLife> player);
  void RetireEndedOnceDrawn(EngineEvent event);
  void ReportStop() override;
  void Forward(EventOrigin origin, EngineEvent event, qint64 value) override;
  void NameAddedSubtitle(int generation, int id) override;
  void StartMeasured(int generation) override;
  bool IsCurrent(int generation) const;
  std::optional<QSize> ReadShownSize() const;
  void ChangeDelay(const std::function<void(libvlc_media_player_t*)>& change);
  bool AddSubtitle(const QString& path, const LibVlcPlayerLife::AddedSubtitle& added);

  const bool plainX11Output_;
  LibVlcInstance instance_;  // declared first, so that it goes after every player
  std::future<void> decoderPreload_;
  std::unique_ptr<LibVlcPlayerLife> player_;
  // A player that reached its file's end keeps its last picture on show until the next player draws.
  std::unique_ptr<LibVlcPlayerLife> ended_;
  int generation_ = 0;
  LibVlcPlayerLife::Settings carriedOver_;  // to each fresh player
  int measureTimeLimitMs_ = 1000;
  EventSink sink_;
  PlayerRetirement retirement_;
  PreviewInstance previewInstance_;
  VideoSizePolling sizePolling_;
  QObject receiver_;  // takes the starts queued from libVLC's threads; pending ones die with it
};
