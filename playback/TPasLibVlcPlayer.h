// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <memory>

class QStackedLayout;

#include "playback/EngineBackend.h"

// The video area. It owns the engine, lends each of the engine's players a native X11 window of
// its own for the picture, turns the engine's events (raised on engine threads) into queued
// signals on the GUI thread, and reports its own mouse input, since the engine is told to leave
// mouse and keys alone.
class TPasLibVlcPlayer : public QWidget {
  Q_OBJECT

 public:
  // Without a backend the player plays through libVLC.
  explicit TPasLibVlcPlayer(QWidget* parent, std::unique_ptr<EngineBackend> engine = nullptr);
  ~TPasLibVlcPlayer() override;

  EngineBackend& Engine() { return *engine_; }
  void Play(const QString& path);

 signals:
  void MediaPlayerPlaying();
  void MediaPlayerPaused();
  void MediaPlayerStopped();
  void MediaPlayerEndReached();
  void MediaPlayerEncounteredError();
  void MediaPlayerTimeChanged(qint64 ms);
  void MediaPlayerLengthChanged(qint64 ms);
  void MediaPlayerVideoOutChanged(int count);

  void MouseDown(Qt::MouseButton button, QPoint pos);
  void MouseMove(Qt::MouseButtons buttons, QPoint pos);
  void DblClick();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  void Deliver(EngineEvent event, qint64 value);
  QWidget* ShowNewSurface();
  void DestroySurface(WId window);

  std::unique_ptr<EngineBackend> engine_;
  QStackedLayout* surfaces_ = nullptr;  // the one on top belongs to the newest player
};
