// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QObject>
#include <QTimer>
#include <memory>
#include <optional>

#include "playback/EngineBackend.h"
#include "playback/PicturePreview.h"
#include "playback/PlayerState.h"

// The picture under the pointer on the position bar: while a file with video plays or is paused, the
// pointer over the bar asks for the picture at its time, at most a few times a second, the latest time
// winning. The preview's player exists only from the first hover until some seconds after the pointer
// has left the bar, or until another file starts. It must go before the engine.
class HoverPreview : public QObject {
  Q_OBJECT

 public:
  // Each picture decodes a key frame, some 30 ms of the CPU at 1080p: sweeping the bar of a playing
  // 1080p file costs about 1.3 times the playing alone at two pictures a second, 1.5 times at four.
  static constexpr int kRequestIntervalMs = 500;
  static constexpr int kReleaseDelayMs = 2000;

  HoverPreview(const PlayerState& state, EngineBackend& engine);

  void PointerAt(qint64 ms);  // the pointer over the bar, at this time of the file
  void PointerLeft();
  bool HasPlayer() const { return preview_ != nullptr; }

 signals:
  // Only while the pointer is on the bar.
  void PictureReady(const QImage& picture);

 private:
  bool FileHasPictures() const;
  void RequestPending();
  void Release();

  const PlayerState& state_;
  EngineBackend& engine_;
  std::unique_ptr<PicturePreview> preview_;
  std::optional<qint64> pendingMs_;
  bool pointerOnBar_ = false;
  QTimer requests_;  // paces the requests
  QTimer release_;
};
