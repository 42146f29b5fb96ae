// SPDX-License-Identifier: GPL-3.0-or-later
#include "control/PlaybackController.h"

#include <QThread>
#include <algorithm>
#include <utility>

#include "control/AfterFileRule.h"
#include "control/ChapterJumps.h"
#include "control/OpeningNotices.h"
#include "control/PlaylistFileReader.h"
#include "control/SubtitleCueTimes.h"
#include "platform/FileBytes.h"
#include "platform/UserFolders.h"
#include "playback/MediaFiles.h"
#include "playback/MediaTime.h"
#include "playback/PathText.h"
#include "playback/VideoSurfaces.h"

PlaybackController::PlaybackController(std::unique_ptr<EngineBackend> engine,
                                       std::unique_ptr<PowerActions> power)
    : engine_(std::move(engine)),
      power_(std::move(power)),
      leftOff_(UserFolders::State() + "/resume-positions",
               [this](const QString& notice) { emit Notice(notice); }),
      rememberedVolume_(UserFolders::Config() + "/kinorama.conf",
                        [this](const WriteResult& result) { TellFailedWrite(volumeWriteNotice_, result); }) {
  // What the engine hands over on this thread it has just found to be about the current file; queued
  // once more, it could arrive after the next file has started.
  engine_->SetEventSink([this](EngineEvent event, qint64 value) {
    if (QThread::currentThread() == thread()) return Deliver(event, value);
    QMetaObject::invokeMethod(
        this, [this, event, value] { Deliver(event, value); }, Qt::QueuedConnection);
  });
  state_.SetVolume(rememberedVolume_.Read().value_or(kInitialVolume));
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
    case EngineEvent::VideoSizeChanged: return ShowSeenSize();
    case EngineEvent::VolumeChanged: return KeepVolume(int(value));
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
  // A delay set while the file was still opening finds the file open only now.
  if (!delays_.IsNone()) ApplyDelays();
  AddSubtitleFiles(std::exchange(subtitleFilesAtStart_, {}));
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

// The slider's volume holds, also against a mixer or a sound server that set the output's own.
void PlaybackController::KeepVolume(int engineVolume) {
  if (engineVolume != state_.Volume()) engine_->SetVolume(state_.Volume());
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
  engine_->SetVolume(state_.Volume());
}

// A name the engine refuses ends as a file that cannot be read does: with an error, which tells
// whether the file was there at all. So does a list under a media file's name, whose streams the
// engine would fetch. The error comes queued, as the engine's own would, and only while no other
// file has started since.
void PlaybackController::PlayInEngine(const QString& path, bool afterEnd, const QStringList& subtitleFiles) {
  leftOff_.FileStarting(path);
  delays_ = {};
  shape_ = {};
  subtitleFilesAdded_.clear();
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
    subtitleFilesAdded_ << file;
  }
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

void PlaybackController::SeekTo(qint64 ms) {
  engine_->SetTime(ms);
  ShowSeek(ms, FractionOfLength(ms));
}

// libVLC takes a time before the start or past the end as it is and then reports times outside the file.
void PlaybackController::SeekBy(qint64 stepMs) {
  const qint64 target = ClampToMedia(PlaybackTimeMs() + stepMs, engine_->Length());
  engine_->SetTime(target);
  ShowSeek(target, FractionOfLength(target));
}

void PlaybackController::SeekToPercent(double percent) {
  engine_->SetPositionPercent(percent);
  ShowSeek(qint64(percent / 100 * double(engine_->Length())), percent / 100);
}

// From the time on show, which a jump sets at once: a second press goes on from the first one's target.
void PlaybackController::NextChapter() {
  if (const std::optional<qint64> target = ChapterJumps::Next(state_.Chapters(), state_.TimeMs()))
    SeekTo(*target);
}

void PlaybackController::PreviousChapter() {
  if (const std::optional<qint64> target = ChapterJumps::Previous(state_.Chapters(), state_.TimeMs()))
    SeekTo(*target);
}

double PlaybackController::FractionOfLength(qint64 ms) const {
  const qint64 length = engine_->Length();
  return length > 0 ? double(ms) / double(length) : 0;
}

// The state shows where a seek goes at once, not only once the engine reports its next time.
void PlaybackController::ShowSeek(qint64 targetMs, double fraction) {
  state_.SetTime(ClampToMedia(targetMs, state_.LengthMs()));
  state_.SetPosition(float(std::clamp(fraction, 0.0, 1.0)));
  state_.ReportSeek(targetMs);
}

qint64 PlaybackController::PlaybackTimeMs() const {
  if (PausedPicture()) return state_.TimeMs();
  return ClampToMedia(engine_->Time(), engine_->Length());
}

// The slider, showing the muted volume, sets that 0 once more: the muting goes on, and the volume
// kept for the next run stays the one to come back to.
void PlaybackController::SetVolume(int volume) {
  if (volume != state_.Volume()) unmutedVolume_.reset();
  ApplyVolume(volume);
  if (!unmutedVolume_) rememberedVolume_.Note(volume);
}

void PlaybackController::ApplyVolume(int volume) {
  state_.SetVolume(volume);
  engine_->SetVolume(volume);
}

void PlaybackController::ChangeVolumeBy(int step) {
  SetVolume(std::clamp(state_.Volume() + step, 0, kMaximumVolume));
  emit Notice(tr("Lautstärke %1 %").arg(state_.Volume()));
}

void PlaybackController::ToggleMute() {
  if (unmutedVolume_) {
    ApplyVolume(*std::exchange(unmutedVolume_, std::nullopt));
    emit Notice(tr("Ton an"));
  } else {
    unmutedVolume_ = state_.Volume();
    ApplyVolume(0);
    emit Notice(tr("Ton aus"));
  }
}

void PlaybackController::SetLoop(bool loop) { state_.SetLoop(loop); }

void PlaybackController::SetAfterLastRow(PlayerState::AfterPlayback action) {
  state_.SetAfterLastRow(action);
}

QString PlaybackController::NowPlayingPath() const {
  const int row = playlist_.FirstMarked();
  return row >= 0 ? playlist_.Path(row) : QString();
}

void PlaybackController::RestartFromBeginning() { SeekTo(0); }

// libVLC's clock stands still while it steps, so the display counts the pictures.
void PlaybackController::StepFrameForward() {
  if (engine_->State() != EngineState::Paused) return;
  engine_->ShowNextFrame();
  const qint64 target = ClampToMedia(state_.TimeMs() + FrameDurationMs(), engine_->Length());
  ShowSeek(target, FractionOfLength(target));
}

// Paused, libVLC shows the last picture that starts before the time it is given: half a picture
// into the one wanted lands on it.
void PlaybackController::StepFrameBack() {
  if (engine_->State() != EngineState::Paused) return;
  const qint64 frame = FrameDurationMs();
  const qint64 target = std::max<qint64>(state_.TimeMs() - frame, 0);
  engine_->SetTime(target + frame / 2);
  ShowSeek(target, FractionOfLength(target));
}

// A file that does not tell its frame rate steps as one at 25 pictures a second would.
qint64 PlaybackController::FrameDurationMs() const {
  constexpr qint64 kCommonFrameMs = 40;
  const qint64 frame = engine_->FrameDurationMs();
  return frame > 0 ? frame : kCommonFrameMs;
}

void PlaybackController::RememberWhereLeftOff() {
  const EngineState engineState = engine_->State();
  if (engineState != EngineState::Playing && engineState != EngineState::Paused) return;
  leftOff_.LeftOff(state_.Path(), PlaybackTimeMs(), engine_->Length(), delays_);
}

void PlaybackController::TellFailedWrite(FailedWriteNotice& notice, const WriteResult& result) {
  if (const std::optional<QString> text = notice.TextFor(result)) emit Notice(*text);
}

void PlaybackController::ResumeWhereLeftOff() {
  leftOff_.GoOnWhereLeftOff(
      engine_->Length(),
      [this](qint64 target) {
        engine_->SetTime(target);
        state_.ReportSeek(target);
      },
      // The store may answer after the file has begun to play, so the delays are set here as well.
      [this](SyncDelays delays) {
        delays_ = delays;
        ApplyDelays();
      });
}

void PlaybackController::SetRate(double rate) {
  const double bounded = std::clamp(rate, kMinimumRate, kMaximumRate);
  engine_->SetRate(float(bounded));
  state_.SetRate(bounded);
}

void PlaybackController::Faster() {
  const auto faster = std::upper_bound(kRateSteps.cbegin(), kRateSteps.cend(), state_.Rate());
  if (faster != kRateSteps.cend()) SetRate(*faster);
}

void PlaybackController::Slower() {
  const auto notSlower = std::lower_bound(kRateSteps.cbegin(), kRateSteps.cend(), state_.Rate());
  if (notSlower != kRateSteps.cbegin()) SetRate(*std::prev(notSlower));
}

void PlaybackController::ShiftSubtitles(qint64 stepMs) {
  if (!engine_->HasPlayer()) return;
  delays_.subtitleMs += stepMs;
  engine_->SetSubtitleDelay(delays_.subtitleMs);
  emit Notice(delays_.SubtitleNotice());
}

void PlaybackController::ShiftSound(qint64 stepMs) {
  if (!engine_->HasPlayer()) return;
  delays_.soundMs += stepMs;
  engine_->SetAudioDelay(delays_.soundMs);
  emit Notice(delays_.SoundNotice());
}

void PlaybackController::ClearDelays() {
  if (!engine_->HasPlayer()) return;
  delays_ = {};
  ApplyDelays();
  emit Notice(tr("Untertitel- und Ton-Versatz: %1").arg(SyncDelays::Seconds(0)));
}

void PlaybackController::ApplyDelays() {
  engine_->SetSubtitleDelay(delays_.subtitleMs);
  engine_->SetAudioDelay(delays_.soundMs);
}

void PlaybackController::NextAspect() { ChooseAspect(shape_.Aspect() + 1); }

void PlaybackController::NextCrop() { ChooseCrop(shape_.Crop() + 1); }

void PlaybackController::ToggleFill() { SetFill(!shape_.Fills()); }

void PlaybackController::ChooseAspect(int index) {
  if (!engine_->HasPlayer()) return;
  shape_.SetAspect(index);
  ApplyPictureShape();
  emit Notice(shape_.AspectNotice());
}

// A crop chosen is what is seen: the picture no longer fills the view.
void PlaybackController::ChooseCrop(int index) {
  if (!engine_->HasPlayer()) return;
  shape_.SetCrop(index);
  shape_.SetFill(false);
  ApplyPictureShape();
  emit Notice(shape_.CropNotice());
}

void PlaybackController::SetFill(bool fills) {
  if (!engine_->HasPlayer()) return;
  shape_.SetFill(fills);
  ApplyPictureShape();
  emit Notice(shape_.FillNotice());
}

void PlaybackController::ShowViewSize(QSize size) {
  viewSize_ = size;
  if (shape_.Fills() && engine_->HasPlayer()) ApplyPictureShape();
}

void PlaybackController::ApplyPictureShape() {
  engine_->SetAspectRatio(shape_.EngineAspect());
  engine_->SetCropRatio(shape_.EngineCrop(viewSize_));
  ShowSeenSize();
}

void PlaybackController::ShowSeenSize() { state_.SetVideoSize(shape_.Seen(engine_->VideoSize(), viewSize_)); }

void PlaybackController::SyncSubtitlesToLine(int step) {
  constexpr qint64 kMaxSubtitleFileBytes = 16 * 1024 * 1024;
  if (!engine_->HasPlayer()) return;
  const QString file = ChosenSubtitleFile();
  const std::optional<QByteArray> text =
      file.isEmpty() ? std::nullopt : FileBytes::Read(file, kMaxSubtitleFileBytes);
  if (!text) return emit Notice(tr("Zeiten der Untertitel-Zeilen unbekannt: nur bei Untertitel-Dateien"));
  const std::optional<qint64> delay = SubtitleCueTimes::DelayToShowLine(
      SubtitleCueTimes::Starts(*text), engine_->Time(), delays_.subtitleMs, step);
  if (!delay)
    return emit Notice(step > 0 ? tr("Keine Untertitel-Zeile danach") : tr("Keine Untertitel-Zeile davor"));
  ShiftSubtitles(*delay - delays_.subtitleMs);
}

// The engine names a subtitle file's track by the file's name.
QString PlaybackController::ChosenSubtitleFile() const {
  const int chosen = engine_->CurrentSubtitle();
  for (const TrackDescription& track : engine_->SubtitleList()) {
    if (track.id != chosen) continue;
    for (const QString& path : subtitleFilesAdded_) {
      if (PathText::FileNamePart(path) == track.name) return path;
    }
  }
  return {};
}
