// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QSize>
#include <QStringList>
#include <memory>

#include "control/PlaylistModel.h"
#include "control/PlaylistPass.h"
#include "platform/PowerActions.h"
#include "playback/EngineBackend.h"
#include "playback/PlayerCommands.h"
#include "playback/PlayerState.h"

class VideoSurfaces;

// The player without its window: it owns the engine, the playlist, the pass over it, looping, the
// choice of what happens after the last file and the volume, and keeps the PlayerState that the
// windows and the desktop services show. Engine events arrive here (on this thread) and go on as
// state changes and the signals below, time, position, length and picture size included, so that
// nobody needs to poll; every rule of what plays next lives here.
class PlaybackController : public QObject, public PlayerCommands {
  Q_OBJECT

 public:
  static constexpr int kInitialVolume = 100;

  PlaybackController(std::unique_ptr<EngineBackend> engine, std::unique_ptr<PowerActions> power);
  ~PlaybackController() override;

  const PlayerState& State() const { return state_; }
  PlayerState& State() { return state_; }
  PlaylistModel& Playlist() { return playlist_; }
  // For what the engine knows (tracks, picture size), the track choices and the snapshot; what plays,
  // and when, goes through the slots below.
  EngineBackend& Engine() { return *engine_; }
  const EngineBackend& Engine() const { return *engine_; }
  // Players draw there from the next file on; without surfaces they get no window.
  void ShowVideoIn(VideoSurfaces* surfaces) { surfaces_ = surfaces; }

  // PlayerCommands.
  void TogglePlayPause() override;
  void StopPlayback() override;
  void StartRow(int row) override;
  void Next() override;
  void Previous() override;
  void SeekTo(qint64 ms) override;
  qint64 PlaybackTimeMs() const override;
  // Appended to the playlist as the row now playing; a shortcut plays its target, and a name that
  // is no file leaves everything as it is.
  void OpenFile(const QString& path) override;
  void SetVolume(int volume) override;
  void SetLoop(bool loop) override;
  void Quit() override { emit QuitRequested(); }
  void Raise(const QByteArray& startupId) override { emit RaiseRequested(startupId); }

  // Appended without playing, shortcuts resolved.
  void AppendFiles(const QStringList& paths);
  void SeekBy(qint64 stepMs);
  void SeekToPercent(double percent);
  void SetAfterLastRow(PlayerState::AfterPlayback action);
  // Time and length read from the engine, which gets the volume again; the engine's events keep all
  // three without it.
  void Refresh();
  float PositionPercent() const { return engine_->PositionPercent(); }
  QSize VideoSize() const { return engine_->VideoSize(); }
  QString NowPlayingPath() const;  // empty when the file playing has no row

 signals:
  // A file is about to play: chosen by the user, or the next row after an end.
  void FileStarting(bool byUser);
  void Playing();
  void VideoOutChanged(int count);
  // The file ended; what comes next (if anything) follows at once.
  void EndReached();
  void RowSelected(int row);  // a row started by the desktop or by the end of the one before
  void QuitRequested();
  void RaiseRequested(const QByteArray& startupId);

 private:
  void Deliver(EngineEvent event, qint64 value);
  void OnPlaying();
  void OnStopped();
  void OnVideoOutChanged(int count);
  void ShowTime(qint64 ms);
  void ShowLength(qint64 ms);
  void KeepVolume(int engineVolume);
  double FractionOfLength(qint64 ms) const;
  void ShowSeek(qint64 targetMs, double fraction);
  void OnEndReached();
  void StartByUser(const QString& path);
  // The file before it has just ended by itself: no stop, and the volume stays as it is.
  void StartRowAfterEnd(int row, bool selectRow);
  void PlayInEngine(const QString& path);
  bool LoopsBackToFirstRow() const;
  void RunAfterPlaybackAction();
  int NextRow() const;  // past the last row when there is none
  void ShowRowsInState();

  std::unique_ptr<EngineBackend> engine_;
  std::unique_ptr<PowerActions> power_;
  PlaylistModel playlist_;
  PlaylistPass pass_;
  PlayerState state_;
  VideoSurfaces* surfaces_ = nullptr;
};
