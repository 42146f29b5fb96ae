// SPDX-License-Identifier: GPL-3.0-or-later
#include "control/PlaybackController.h"

#include <QThread>
#include <utility>

#include "control/AfterFileRule.h"
#include "control/ChapterJumps.h"
#include "control/OpeningNotices.h"
#include "control/PlaylistFileReader.h"
#include "platform/UserFolders.h"
#include "playback/MediaFiles.h"
#include "playback/MediaTime.h"
#include "playback/PathText.h"
#include "playback/VideoSurfaces.h"

PlaybackController::PlaybackController(std::unique_ptr<EngineBackend> engine,
                                       std::unique_ptr<PowerActions> power)
    : engine_(std::move(engine)),
      power_(std::move(power)),
      leftOff_(UserFolders::State() + "/resume-positions", NoticeSink()),
      volume_(*engine_, state_, UserFolders::Config() + "/kinorama.conf", NoticeSink()),
      speed_(*engine_, state_),
      seeking_(*engine_, state_),
      sync_(*engine_, NoticeSink()),
      subtitleStandIn_(*engine_),
      shape_(*engine_, state_, NoticeSink()) {
  // What the engine hands over on this thread it has just found to be about the current file; queued
  // once more, it could arrive after the next file has started.
  engine_->SetEventSink([this](EngineEvent event, qint64 value) {
    if (QThread::currentThread() == thread()) return Deliver(event, value);
    QMetaObject::invokeMethod(
        this, [this, event, value] { Deliver(event, value); }, Qt::QueuedConnection);
  });
  state_.SetLoop(true);
  // Every change of a row, its now-playing mark included, passes through the model.
  const auto showRows = [this] { ShowRowsInState(); };
  connect(&playlist_, &QAbstractItemModel::dataChanged, this, showRows);
  connect(&playlist_, &QAbstractItemModel::rowsInserted, this, showRows);
  connect(&playlist_, &QAbstractItemModel::rowsRemoved, this, showRows);
  connect(&state_, &PlayerState::LoopChanged, this, showRows);
}

// The engine goes first: its players draw into the window's surfaces until they are released.
PlaybackController::~PlaybackController() {
  RememberWhereLeftOff();
  engine_.reset();
}

void PlaybackController::Deliver(EngineEvent event, qint64 value) {
  switch (event) {
    case EngineEvent::Playing: return OnPlaying();
    case EngineEvent::Paused: return OnPaused();
    case EngineEvent::Stopped: return OnStopped();
    case EngineEvent::EndReached: return OnEndReached();
    case EngineEvent::Error: return OnError(EngineError(value));
    // A moving clock, not the playing event, tells that the file really plays: libVLC raises that
    // event for a text file as well, just before the end.
    case EngineEvent::TimeChanged: pass_.FileProgressed(); return ShowClock(value);
    case EngineEvent::LengthChanged: return ShowLength(value);
    case EngineEvent::PositionChanged:
      if (!PausedPicture()) state_.SetPosition(PositionOfEventValue(value));
      return;
    case EngineEvent::VideoOutChanged: return OnVideoOutChanged(int(value));
    case EngineEvent::VideoSizeChanged: return shape_.ShowSeenSize();
    case EngineEvent::VolumeChanged: return volume_.Hold(int(value));
    case EngineEvent::VideoWindowLeft:
      if (surfaces_) surfaces_->HideSurface(WId(value));
      return;
    case EngineEvent::VideoWindowReleased:
      if (surfaces_) surfaces_->DestroySurface(WId(value));
      return;
  }
}

void PlaybackController::OnPlaying() {
  state_.SetState(PlayerState::Playback::Playing);
  // The demuxer has read the file's tags and chapters by the time it plays.
  state_.SetTags(engine_->Tags());
  state_.SetChapters(ChapterJumps::InFile(engine_->Chapters(), engine_->Length()));
  ResumeWhereLeftOff();
  sync_.FileOpened();
  AddSubtitleFiles(std::exchange(subtitleFilesAtStart_, {}));
  subtitleStandIn_.SubtitleChosen();
  emit Playing();
}

// A retired player reports its stop when the next file may already play: only a stop that leaves
// no player behind stops the playback. Any stop hides the taskbar progress until the next time.
// The clock stands still now: where it stopped, read once, is what the display keeps.
void PlaybackController::OnPaused() {
  state_.SetState(PlayerState::Playback::Paused);
  ShowTime(engine_->Time());
  state_.SetPosition(engine_->PositionPercent() / 100);
}

void PlaybackController::OnStopped() {
  state_.SetProgressShown(false);
  if (!engine_->HasPlayer()) state_.SetState(PlayerState::Playback::Stopped);
}

// The picture's size follows from the engine once it is known.
void PlaybackController::OnVideoOutChanged(int count) {
  if (count == 0) state_.SetVideoSize({});
  emit VideoOutChanged(count);
}

// Paused, libVLC's clock after a seek or a step is the key frame's it decoded from, not the picture's
// on show: the time shown stays where the seek or the step went.
bool PlaybackController::PausedPicture() const { return state_.State() == PlayerState::Playback::Paused; }

void PlaybackController::ShowClock(qint64 ms) {
  if (!PausedPicture()) ShowTime(ms);
}

// The taskbar progress shows from the first time of a file whose length is known.
void PlaybackController::ShowTime(qint64 ms) {
  state_.SetTime(ClampToMedia(ms, state_.LengthMs()));
  if (state_.LengthMs() > 0) state_.SetProgressShown(true);
}

void PlaybackController::ShowLength(qint64 ms) {
  const QString lengthText = FormatMediaTime(ms);
  if (lengthText != PlaylistModel::kUnknownLength) playlist_.FillLength(state_.Path(), lengthText);
  state_.SetLength(ms);
  state_.SetChapters(ChapterJumps::InFile(state_.Chapters(), ms));
}

void PlaybackController::OnEndReached() {
  leftOff_.Ended(state_.Path());
  emit EndReached();
  // A file that played to its end has played, however short: a clip of a fraction of a second
  // may end before its clock ever moves. What never plays has no length.
  if (state_.LengthMs() > 0) pass_.FileProgressed();
  GoOnAfterFile();
}

// A file that cannot play ends as any other: the list goes on, and the user learns which one it was.
void PlaybackController::OnError(EngineError reason) {
  emit Notice(OpeningNotices::FileFailed(reason, state_.Path()));
  GoOnAfterFile();
}

void PlaybackController::GoOnAfterFile() {
  pass_.FileEnded();
  const AfterFileRule::Decision next =
      AfterFileRule::AfterEnd(playlist_.NextAfterNowPlaying(), playlist_.Count(), state_.Loop(), pass_);
  playlist_.ClearMarks();
  // A file that follows keeps the playback going: the desktop sees no stop between the two.
  if (next.row) {
    StartRowAfterEnd(*next.row, next.selectRow);
  } else {
    state_.SetState(PlayerState::Playback::Stopped);
  }
  if (next.runAfterPlaybackAction) RunAfterPlaybackAction();
}

void PlaybackController::StartRowAfterEnd(int row, bool selectRow) {
  playlist_.MarkOnly(row);
  if (selectRow) emit RowSelected(row);
  const QString path = playlist_.Path(row);
  state_.SetMedia(path);
  emit FileStarting(false);
  PlayInEngine(path, true);
}

// The program quits once the system has answered, whatever it said; the window stays alive meanwhile,
// as the system may first ask the user to authenticate.
void PlaybackController::RunAfterPlaybackAction() {
  using After = PlayerState::AfterPlayback;
  switch (state_.AfterLastRow()) {
    case After::Nothing: return;
    case After::Quit: return Quit();
    case After::Hibernate: return power_->Hibernate([this] { Quit(); });
    case After::PowerOff: return power_->PowerOff([this] { Quit(); });
  }
}

void PlaybackController::StartByUser(const QString& path, const QStringList& subtitleFiles) {
  RememberWhereLeftOff();
  pass_.UserStarted();
  state_.SetMedia(path);
  engine_->Stop();
  emit FileStarting(true);
  PlayInEngine(path, false, subtitleFiles);
  volume_.ApplyToPlayer();
}

// A name the engine refuses ends as a file that cannot be read does: with an error, which tells
// whether the file was there at all. So does a list under a media file's name, whose streams the
// engine would fetch. The error comes queued, as the engine's own would, and only while no other
// file has started since.
void PlaybackController::PlayInEngine(const QString& path, bool afterEnd, const QStringList& subtitleFiles) {
  leftOff_.FileStarting(path);
  sync_.FileStarting(path);
  subtitleStandIn_.FileStarting(path);
  shape_.FileStarting();
  subtitleFilesAtStart_ = subtitleFiles;
  const quint64 start = ++starts_;
  const bool isList = PlaylistFileReader::IsTextPlaylist(path);
  if (isList) emit Notice(tr("Nicht abgespielt: eine Wiedergabeliste, keine Mediendatei"));
  WId surface = 0;
  if (surfaces_ && !isList)
    surface = afterEnd ? surfaces_->ShowNewSurfaceUnderneath() : surfaces_->ShowNewSurface();
  if (!isList && engine_->Play(path, surface)) return;
  if (surface) surfaces_->DestroySurface(surface);
  const EngineError reason = PathText::IsExistingFile(path) ? EngineError::Unplayable : EngineError::NotFound;
  QMetaObject::invokeMethod(
      this,
      [this, reason, start] {
        if (start == starts_) Deliver(EngineEvent::Error, qint64(reason));
      },
      Qt::QueuedConnection);
}

// A name that is no file is named in a notice, and nothing else changes.
void PlaybackController::OpenFile(const QString& path) {
  if (!PathText::IsExistingFile(path))
    return emit Notice(OpeningNotices::FileFailed(EngineError::NotFound, path));
  opener_.Open({path}, MediaOpener::Folders::AsNamed,
               [this, path](const MediaOpener::Files& opened) { PlayFirstAndList(opened, {}, path); });
}

void PlaybackController::OpenFiles(const QStringList& paths) {
  if (!waitingFiles_.isEmpty()) return WaitToOpen(paths);
  QStringList media = paths;
  const QStringList subtitleFiles = MediaFiles::TakeSubtitleFiles(media);
  const QString firstNamed = media.value(0);
  opener_.Open(media, MediaOpener::Folders::AsTheirMediaFiles,
               [this, subtitleFiles, firstNamed](const MediaOpener::Files& opened) {
                 PlayFirstAndList(opened, subtitleFiles, firstNamed);
               });
}

void PlaybackController::AppendFiles(const QStringList& paths) {
  opener_.Open(paths, MediaOpener::Folders::AsTheirMediaFiles, [this](const MediaOpener::Files& opened) {
    TellWhatWasLeftOut(opened);
    playlist_.Append(opened.files);
  });
}

// The first plays if it is a file, or a notice names it (a shortcut that cannot be read by its own
// name, one whose target is not here by its target); all are listed, in one go however many.
void PlaybackController::PlayFirstAndList(const MediaOpener::Files& opened, const QStringList& subtitleFiles,
                                          const QString& firstNamed) {
  TellWhatWasLeftOut(opened);
  const QStringList& files = opened.files;
  if (files.isEmpty()) return AddSubtitleFiles(subtitleFiles);
  if (PathText::IsExistingFile(files.first())) {
    StartByUser(files.first(), subtitleFiles);
    playlist_.AppendNowPlaying(files.first());
  } else {
    emit Notice(OpeningNotices::FileFailed(EngineError::NotFound,
                                           files.first().isEmpty() ? firstNamed : files.first()));
  }
  playlist_.Append(files.mid(1));
}

void PlaybackController::TellWhatWasLeftOut(const MediaOpener::Files& opened) {
  if (const std::optional<QString> text = OpeningNotices::LeftOut(opened)) emit Notice(*text);
}

void PlaybackController::WaitToOpen(const QStringList& paths) { waitingFiles_ += paths; }

void PlaybackController::OpenWaitingFiles() { OpenFiles(std::exchange(waitingFiles_, {})); }

void PlaybackController::AddSubtitleFiles(const QStringList& subtitleFiles) {
  for (const QString& file : subtitleFiles) {
    if (!engine_->AddSubtitleFile(file)) {
      emit Notice(tr("Untertitel brauchen eine laufende Datei"));
      return;
    }
    sync_.SubtitleFileAdded(file);
    subtitleStandIn_.SubtitleFileAdded(file);
  }
}

void PlaybackController::SelectSubtitle(int id) {
  engine_->SelectSubtitle(id);
  subtitleStandIn_.SubtitleChosen();
}

void PlaybackController::StartRow(int row) {
  if (row < 0 || row >= playlist_.Count()) return;
  emit RowSelected(row);
  StartByUser(playlist_.Path(row));
  playlist_.MarkOnly(row);
}

void PlaybackController::Next() {
  StartRow(AfterFileRule::NextRow(playlist_.FirstMarked(), playlist_.Count(), state_.Loop()));
}

void PlaybackController::Previous() { StartRow(playlist_.FirstMarked() - 1); }

// A file whose row was removed, or that has ended, is still its entry's.
void PlaybackController::ShowRowsInState() {
  const int current = playlist_.FirstMarked();
  if (current >= 0) state_.SetEntryId(playlist_.EntryId(current));
  const int rowCount = playlist_.Count();
  state_.SetRows(current, rowCount, AfterFileRule::NextRow(current, rowCount, state_.Loop()) < rowCount,
                 current > 0);
}

// One reading: libVLC's input thread may carry out the pause and report it before a second
// reading, which would then resume at once and lose the press.
void PlaybackController::TogglePlayPause() {
  const EngineState engineState = engine_->State();
  if (engineState == EngineState::Playing) engine_->Pause();
  if (engineState == EngineState::Paused) engine_->Resume();
}

// A file stopped while it opens reports no stop of its own.
void PlaybackController::StopPlayback() {
  RememberWhereLeftOff();
  engine_->Stop();
  OnStopped();
}

void PlaybackController::StartRowFromBeginning(int row) {
  if (row < 0 || row >= playlist_.Count()) return;
  StartRow(row);
  leftOff_.StartFromBeginning();
}

void PlaybackController::SetLoop(bool loop) { state_.SetLoop(loop); }

void PlaybackController::SetAfterLastRow(PlayerState::AfterPlayback action) {
  state_.SetAfterLastRow(action);
}

QString PlaybackController::NowPlayingPath() const {
  const int row = playlist_.FirstMarked();
  return row >= 0 ? playlist_.Path(row) : QString();
}

void PlaybackController::RememberWhereLeftOff() {
  const EngineState engineState = engine_->State();
  if (engineState != EngineState::Playing && engineState != EngineState::Paused) return;
  leftOff_.LeftOff(state_.Path(), PlaybackTimeMs(), engine_->Length(), sync_.Delays());
}

std::function<void(const QString& notice)> PlaybackController::NoticeSink() {
  return [this](const QString& notice) { emit Notice(notice); };
}

void PlaybackController::ResumeWhereLeftOff() {
  leftOff_.GoOnWhereLeftOff(
      engine_->Length(),
      [this](qint64 target) {
        engine_->SetTime(target);
        state_.ReportSeek(target);
      },
      // The store may answer after the file has begun to play, so the delays are set here as well.
      [this](SyncDelays delays) { sync_.Restore(delays); });
}
