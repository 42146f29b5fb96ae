// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QSize>
#include <QStringList>
#include <functional>
#include <memory>

#include "control/LeftOffMemory.h"
#include "control/MatroskaSubtitleStandIn.h"
#include "control/MediaOpener.h"
#include "control/PictureShapeAdjustments.h"
#include "control/PlaylistModel.h"
#include "control/PlaylistPass.h"
#include "control/Seeking.h"
#include "control/SpeedSteps.h"
#include "control/SyncAdjustments.h"
#include "control/VolumeControl.h"
#include "platform/PowerActions.h"
#include "playback/EngineBackend.h"
#include "playback/PlayerCommands.h"
#include "playback/PlayerState.h"

class VideoSurfaces;

// The player without its window: it owns the engine, the playlist, the pass over it, looping and the
// choice of what happens after the last file, and keeps the PlayerState that the windows and the
// desktop services show; the seeks, the volume, the speed, the sync delays and the picture's shape
// it hands to parts of its own. Engine events arrive here (on this thread) and go on as state changes
// and the signals below, time, position, length and picture size included, so that nobody needs to
// poll. It decides what plays when: what follows a file's end it asks of the
// AfterFileRule, where a file goes on of the LeftOffMemory.
class PlaybackController : public QObject, public PlayerCommands {
  Q_OBJECT

 public:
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
  void StartRowFromBeginning(int row) override;
  void Next() override;
  void Previous() override;
  void SeekTo(qint64 ms) override { seeking_.To(ms); }
  qint64 PlaybackTimeMs() const override { return seeking_.TimeMs(); }
  // Appended to the playlist as the row now playing; a shortcut plays its target, a playlist file
  // its first file, and a name that is no file leaves everything as it is but a notice that names
  // it. Lists are read on a worker (MediaOpener): their files come once read, in the order opened.
  void OpenFile(const QString& path) override;
  // Any volume set, but the 0 that shows muting, ends the muting.
  void SetVolume(int volume) override { volume_.Set(volume); }
  void SetLoop(bool loop) override;
  void Quit() override { emit QuitRequested(); }
  void Raise(const QByteArray& startupId) override { emit RaiseRequested(startupId); }

  // The first plays as OpenFile plays it, and the others follow it in the playlist in their order;
  // a folder stands for its media files, in natural order. Subtitle files go to the file that starts,
  // or, alone, to the file playing or paused, which goes on. While files wait to open, these wait
  // behind them.
  void OpenFiles(const QStringList& paths) override;
  // The files of the command line wait until the window is up (OpenWaitingFiles). Files opened
  // meanwhile, by later launches, join them: the file named first plays, and all are listed in the
  // order in which they came.
  void WaitToOpen(const QStringList& paths);
  void OpenWaitingFiles();
  // Appended without playing, shortcuts resolved, folders as in OpenFiles.
  void AppendFiles(const QStringList& paths);
  // Folders or lists opened are still being read.
  bool Opening() const { return opener_.Reading(); }
  void SeekBy(qint64 stepMs) { seeking_.By(stepMs); }
  void SeekToPercent(double percent) { seeking_.ToPercent(percent); }
  // Where ChapterJumps says, from the time on show; nothing where there is no such chapter.
  void NextChapter() { seeking_.NextChapter(); }
  void PreviousChapter() { seeking_.PreviousChapter(); }
  void SetAfterLastRow(PlayerState::AfterPlayback action);
  // The keys' volume: a step within 0..100, and muting, which shows a volume of 0 and keeps the one
  // to come back to (also for the next run); each tells the user in a notice.
  void ChangeVolumeBy(int step) { volume_.ChangeBy(step); }
  void ToggleMute() { volume_.ToggleMute(); }
  QString NowPlayingPath() const;  // empty when the file playing has no row
  // The file that went on where it was left off starts again from its beginning.
  void RestartFromBeginning() { SeekTo(0); }

  // The speeds offered, in steps; the sound keeps its pitch at every one.
  void SetRate(double rate) override { speed_.Set(rate); }
  void Faster() { speed_.Faster(); }  // the next step up from the speed now, if any
  void Slower() { speed_.Slower(); }
  void NormalSpeed() { SetRate(1); }

  // Paused, the picture after or before the one on show.
  void StepFrameForward() { seeking_.FrameForward(); }
  void StepFrameBack() { seeking_.FrameBack(); }

  // The subtitles or the sound of the file playing come stepMs later (earlier when negative); a
  // notice tells how late they are now. The next file starts with none.
  void ShiftSubtitles(qint64 stepMs) { sync_.ShiftSubtitles(stepMs); }
  void ShiftSound(qint64 stepMs) { sync_.ShiftSound(stepMs); }
  void ClearDelays() { sync_.Clear(); }
  SyncDelays Delays() const { return sync_.Delays(); }
  // The subtitle delay becomes the one that shows the line after (step 1) or before (step -1) the
  // one on show now, e.g. the line just heard. The lines' times are read from a subtitle file added
  // to the file playing; for other tracks a notice says that they are not known.
  void SyncSubtitlesToLine(int step) { sync_.SyncSubtitlesToLine(step); }
  void SelectSubtitle(int id);

  // The shape of the picture of the file playing, each change with a notice; the next file starts
  // with its own shape, uncut. The keys go to the next choice, the menu's items to one.
  void NextAspect() { shape_.NextAspect(); }
  void NextCrop() { shape_.NextCrop(); }
  void ToggleFill() { shape_.ToggleFill(); }
  void ChooseAspect(int index) { shape_.ChooseAspect(index); }
  void ChooseCrop(int index) { shape_.ChooseCrop(index); }
  void SetFill(bool fills) { shape_.SetFill(fills); }
  const PictureShape& Picture() const { return shape_.Shape(); }
  // The size of the area the picture is shown in, whose shape a picture that fills it takes.
  void ShowViewSize(QSize size) { shape_.ShowViewSize(size); }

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
  // A short message for the user about what just happened, e.g. "Fortgesetzt bei 00:12:34 · Pos1: von vorn".
  void Notice(const QString& text);

 private:
  void Deliver(EngineEvent event, qint64 value);
  void OnPlaying();
  void OnPaused();
  void OnStopped();
  void OnVideoOutChanged(int count);
  bool PausedPicture() const;
  void ShowClock(qint64 ms);
  void ShowTime(qint64 ms);
  void ShowLength(qint64 ms);
  void OnEndReached();
  void PlayFirstAndList(const MediaOpener::Files& opened, const QStringList& subtitleFiles,
                        const QString& firstNamed);
  void TellWhatWasLeftOut(const MediaOpener::Files& opened);
  void OnError(EngineError reason);
  // The file has ended or failed: does what the AfterFileRule decides.
  void GoOnAfterFile();
  void StartByUser(const QString& path, const QStringList& subtitleFiles = {});
  // The file before it has just ended by itself: no stop, and the volume stays as it is.
  void StartRowAfterEnd(int row, bool selectRow);
  // After an end, the last picture stays until the next file draws its first.
  void PlayInEngine(const QString& path, bool afterEnd, const QStringList& subtitleFiles = {});
  void AddSubtitleFiles(const QStringList& subtitleFiles);
  void RunAfterPlaybackAction();
  void ShowRowsInState();
  // Where the file playing or paused stands is kept for its next opening, or forgotten near either end.
  void RememberWhereLeftOff();
  void ResumeWhereLeftOff();
  // Where its parts tell the user what they did.
  std::function<void(const QString& notice)> NoticeSink();

  std::unique_ptr<EngineBackend> engine_;
  std::unique_ptr<PowerActions> power_;
  PlaylistModel playlist_;
  PlaylistPass pass_;
  PlayerState state_;
  VideoSurfaces* surfaces_ = nullptr;
  MediaOpener opener_;
  LeftOffMemory leftOff_;
  VolumeControl volume_;
  SpeedSteps speed_;
  Seeking seeking_;
  SyncAdjustments sync_;  // of the file playing
  MatroskaSubtitleStandIn subtitleStandIn_;
  PictureShapeAdjustments shape_;
  QStringList subtitleFilesAtStart_;  // join the file starting once it plays
  quint64 starts_ = 0;                // files handed to the engine in this run
  QStringList waitingFiles_;          // to open once the window is up
};
