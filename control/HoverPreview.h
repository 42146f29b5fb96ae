// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QObject>
#include <QThreadPool>
#include <QTimer>
#include <memory>
#include <optional>

#include "control/KeyFramePictures.h"
#include "playback/EngineBackend.h"
#include "playback/PicturePreview.h"
#include "playback/PlayerState.h"

// The picture under the pointer on the position bar: while a file with video plays or is paused, the
// pointer over the bar asks for the picture at its time, at most a few times a second, the latest time
// winning; a time whose key frame has shown before is answered from memory. The preview's player
// exists only from the first hover until some seconds after the pointer has left the bar, or until
// another file starts. The file's key-frame tables, which may be big, are read on a worker; until they
// come, every time is asked of the player. It must go before the engine.
class HoverPreview : public QObject {
  Q_OBJECT

 public:
  // Each new picture decodes a whole key frame: asked for more often, sweeping the bar costs more
  // than the playing it accompanies (bench/hover_preview.sh).
  static constexpr int kRequestIntervalMs = 500;
  static constexpr int kReleaseDelayMs = 2000;

  HoverPreview(const PlayerState& state, EngineBackend& engine);

  void PointerAt(qint64 ms);  // the pointer over the bar, at this time of the file
  void PointerLeft();
  // Of the screen the pictures are shown on; a player made from then on decodes for it.
  void SetPixelRatio(qreal ratio) { pixelRatio_ = ratio; }
  bool HasPlayer() const { return preview_ != nullptr; }

 signals:
  // Only while the pointer is on the bar.
  void PictureReady(const QImage& picture);

 private:
  bool FileHasPictures() const;
  void Create();
  void ReadKeyFrames();
  void RequestPending();
  void Answer(const QImage& picture, bool settled);
  void Show(const QImage& picture);
  void Release();

  const PlayerState& state_;
  EngineBackend& engine_;
  std::unique_ptr<PicturePreview> preview_;
  std::optional<qint64> pendingMs_;
  KeyFramePictures keyFrames_;
  std::optional<qint64> askedMs_;  // last; the pictures that come answer it
  bool answered_ = true;           // the time asked for last has had its picture
  QImage answer_;                  // that picture
  bool askedAfterAnswer_ = false;  // no picture of an earlier time can still come for it
  QImage shown_;
  qint64 pointerMs_ = 0;
  bool pointerOnBar_ = false;
  qreal pixelRatio_ = 1;
  QTimer requests_;  // paces the requests
  QTimer release_;
  quint64 players_ = 0;  // made so far: key frames read for one that has gone are dropped
  QThreadPool keyFrameReading_;
};
