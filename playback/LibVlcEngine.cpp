// SPDX-License-Identifier: GPL-3.0-or-later
#include "playback/LibVlcEngine.h"

#include <vlc/vlc.h>

#include <QTimer>
#include <algorithm>
#include <utility>

#include "platform/NativeFileName.h"
#include "playback/DecoderPreload.h"
#include "playback/LibVlcInstanceOptions.h"
#include "playback/LibVlcPreview.h"
#include "playback/LibVlcTrackQueries.h"
#include "playback/PathText.h"
#include "playback/VideoSizeMeasuring.h"

LibVlcEngine::LibVlcEngine(bool plainX11Output)
    : plainX11Output_(plainX11Output),
      instance_(LibVlcInstanceOptions::CreateInstance(plainX11Output)),
      sizePolling_([this] { return ReadShownSize(); },
                   [this] {
                     if (sink_) sink_(EngineEvent::VideoSizeChanged, 0);
                   }) {
  // Once the window's thread has shown the window: loading holds the loader's lock, which the
  // window's own first loads would wait for.
  QTimer::singleShot(0, &receiver_, [this] { decoderPreload_ = DecoderPreload::Start(); });
}

// The retired players' callbacks reach this engine until the workers are done with them.
LibVlcEngine::~LibVlcEngine() {
  Retire(std::move(ended_));
  if (player_) RetirePlayer();
  retirement_.WaitForDone();
}

void LibVlcEngine::SetEventSink(EventSink sink) { sink_ = std::move(sink); }

bool LibVlcEngine::HasPlayer() const { return player_ != nullptr; }

void LibVlcEngine::CreatePlayer() {
  player_ = LibVlcPlayerLife::Create(instance_.get(), this, &receiver_, ++generation_, carriedOver_);
  sizePolling_.Reset();
}

void LibVlcEngine::RetirePlayer() { Retire(std::move(player_)); }

void LibVlcEngine::Retire(std::unique_ptr<LibVlcPlayerLife> player) {
  if (!player) return;
  if (sink_ && player->window) sink_(EngineEvent::VideoWindowLeft, qint64(player->window));
  retirement_.Retire(std::move(player), [this](WId window) {
    if (sink_) sink_(EngineEvent::VideoWindowReleased, qint64(window));
  });
}

// The new player draws once its clock runs with a video output; one without video, or one that
// ends or fails first, never will.
void LibVlcEngine::RetireEndedOnceDrawn(EngineEvent event) {
  if (!ended_) return;
  const bool drawn =
      event == EngineEvent::TimeChanged && libvlc_media_player_has_vout(player_->handle.get()) > 0;
  const bool neverDraws = (event == EngineEvent::Playing && VideoTrackCount() == 0) ||
                          event == EngineEvent::EndReached || event == EngineEvent::Error;
  if (drawn || neverDraws) Retire(std::move(ended_));
}

bool LibVlcEngine::IsCurrent(int generation) const { return player_ && player_->generation == generation; }

void LibVlcEngine::ReportStop() {
  if (sink_) sink_(EngineEvent::Stopped, 0);
}

void LibVlcEngine::Forward(EventOrigin origin, EngineEvent event, qint64 value) {
  if (!IsCurrent(origin.generation)) return;
  const bool clock = event == EngineEvent::TimeChanged || event == EngineEvent::PositionChanged;
  if (clock && origin.seeks != player_->seeks) return;
  RetireEndedOnceDrawn(event);
  if (event == EngineEvent::TimeChanged) previewInstance_.MakeAhead();
  if (event == EngineEvent::VideoOutChanged && value == 0) sizePolling_.ForgetShownSize();
  // A file paused before its picture's size was known learns it once it plays again.
  if ((event == EngineEvent::VideoOutChanged && value > 0) || event == EngineEvent::Playing)
    sizePolling_.Watch();
  if (sink_) sink_(event, value);
}

void LibVlcEngine::NameAddedSubtitle(int generation, int id) {
  if (!IsCurrent(generation) || player_->subtitlesToName.isEmpty()) return;
  const LibVlcPlayerLife::AddedSubtitle added = player_->subtitlesToName.takeFirst();
  player_->subtitleFileNames.insert(id, added.name);
  if (added.standsInFor >= 0) player_->standIns.insert(added.standsInFor, id);
}

std::optional<QSize> LibVlcEngine::ReadShownSize() const {
  if (!player_ || libvlc_media_player_has_vout(player_->handle.get()) <= 0) return std::nullopt;
  return VideoSize();
}

// Only files on this machine play: a name that names none is never taken for a network address.
bool LibVlcEngine::Play(const QString& path, WId videoWindow) {
  if (!instance_ || !PathText::IsExistingFile(path)) return false;
  if (player_ && player_->hasMedia) {
    Retire(std::move(ended_));
    if (State() == EngineState::Ended) ended_ = std::move(player_);
    RetirePlayer();
  }
  if (!player_) CreatePlayer();
  if (!player_) return false;
  // libVLC reads a relative "-" as standard input: a file always goes in absolute.
  const QByteArray bytes = NativeFileName::ToBytes(PathText::Absolute(path));
  LibVlcMedia media(libvlc_media_new_path(instance_.get(), bytes.constData()));
  if (!media) return false;
  LibVlcInstanceOptions::TuneMedia(media.get(), plainX11Output_);
  libvlc_media_player_set_media(player_->handle.get(), media.get());
  libvlc_media_player_set_xwindow(player_->handle.get(), uint32_t(videoWindow));
  player_->hasMedia = true;
  player_->window = videoWindow;
  if (!plainX11Output_ || !VideoSizeMeasuring::Start(*player_, std::move(media), measureTimeLimitMs_)) {
    libvlc_media_player_play(player_->handle.get());
  }
  return true;
}

void LibVlcEngine::StartMeasured(int generation) {
  if (!IsCurrent(generation) || !player_->measuring) return;
  VideoSizeMeasuring::Finish(*player_);
  libvlc_media_player_play(player_->handle.get());
}

// The pause and the stop both run on the retirement's worker.
void LibVlcEngine::Stop() {
  Retire(std::move(ended_));
  if (player_) RetirePlayer();
}

EngineState LibVlcEngine::State() const {
  if (!player_) return EngineState::NothingSpecial;
  return EngineState(libvlc_media_player_get_state(player_->handle.get()));
}

void LibVlcEngine::Pause() {
  if (State() == EngineState::Playing) libvlc_media_player_pause(player_->handle.get());
}

void LibVlcEngine::Resume() {
  if (State() == EngineState::Paused) libvlc_media_player_play(player_->handle.get());
}

qint64 LibVlcEngine::Length() const {
  return player_ ? libvlc_media_player_get_length(player_->handle.get()) : 0;
}

qint64 LibVlcEngine::Time() const {
  return player_ ? libvlc_media_player_get_time(player_->handle.get()) : 0;
}

float LibVlcEngine::PositionPercent() const {
  return player_ ? libvlc_media_player_get_position(player_->handle.get()) * 100.0f : 0.0f;
}

// libVLC reports the new time while it is being set, on this thread.
void LibVlcEngine::SetTime(qint64 ms) {
  if (!player_) return;
  ++player_->seeks;
  libvlc_media_player_set_time(player_->handle.get(), ms);
}

void LibVlcEngine::SetPositionPercent(double percent) {
  if (!player_) return;
  ++player_->seeks;
  libvlc_media_player_set_position(player_->handle.get(), float(percent * 0.01));
}

void LibVlcEngine::SetVolume(int volume) {
  if (!player_ || volume < 0 || volume > 200) return;
  carriedOver_.volume = volume;
  libvlc_audio_set_volume(player_->handle.get(), volume);
}

int LibVlcEngine::Volume() const { return player_ ? libvlc_audio_get_volume(player_->handle.get()) : 0; }

QSize LibVlcEngine::VideoSize() const {
  return player_ ? LibVlcTrackQueries::VideoSize(player_->handle.get()) : QSize(0, 0);
}

// The writer holds a reference of its own to the player, which may have been retired meanwhile:
// it then has no picture to give.
EngineBackend::PictureWriter LibVlcEngine::SnapshotWriter() {
  if (!player_) return {};
  libvlc_media_player_retain(player_->handle.get());
  const std::shared_ptr<libvlc_media_player_t> handle(player_->handle.get(), LibVlcRelease());
  return [handle](const QString& path) {
    return libvlc_video_take_snapshot(handle.get(), 0, NativeFileName::ToBytes(path).constData(), 0, 0) == 0;
  };
}

MediaTags LibVlcEngine::Tags() const {
  return player_ ? LibVlcTrackQueries::Tags(player_->handle.get()) : MediaTags{};
}

QList<MediaChapter> LibVlcEngine::Chapters() const {
  return player_ ? LibVlcTrackQueries::Chapters(player_->handle.get()) : QList<MediaChapter>{};
}

int LibVlcEngine::CurrentSubtitle() const {
  return player_ ? libvlc_video_get_spu(player_->handle.get()) : -1;
}

int LibVlcEngine::SubtitleCount() const {
  return player_ ? libvlc_video_get_spu_count(player_->handle.get()) : -1;
}

QList<TrackDescription> LibVlcEngine::SubtitleList() const {
  if (!player_) return {};
  return LibVlcTrackQueries::Subtitles(player_->handle.get(), player_->subtitleFileNames, player_->standIns);
}

void LibVlcEngine::SelectSubtitle(int id) {
  if (player_) libvlc_video_set_spu(player_->handle.get(), id);
}

int LibVlcEngine::AudioTrackCount() const {
  return player_ ? libvlc_audio_get_track_count(player_->handle.get()) : -1;
}

int LibVlcEngine::VideoTrackCount() const {
  return player_ ? libvlc_video_get_track_count(player_->handle.get()) : -1;
}

int LibVlcEngine::CurrentAudioPosition() const {
  return player_ ? LibVlcTrackQueries::CurrentAudioPosition(player_->handle.get()) : 0;
}

QString LibVlcEngine::AudioNameAt(int position) const {
  if (!player_ || position < 0) return {};
  return LibVlcTrackQueries::AudioNameAt(player_->handle.get(), position);
}

void LibVlcEngine::SelectAudioAt(int position) {
  if (player_ && position >= 0) LibVlcTrackQueries::SelectAudioAt(player_->handle.get(), position);
}

void LibVlcEngine::SetRate(float rate) {
  carriedOver_.rate = rate;
  if (player_) libvlc_media_player_set_rate(player_->handle.get(), rate);
}

float LibVlcEngine::Rate() const {
  return player_ ? libvlc_media_player_get_rate(player_->handle.get()) : carriedOver_.rate;
}

void LibVlcEngine::ShowNextFrame() {
  if (State() == EngineState::Paused) libvlc_media_player_next_frame(player_->handle.get());
}

qint64 LibVlcEngine::FrameDurationMs() const {
  return player_ ? LibVlcTrackQueries::FrameDurationMs(player_->handle.get()) : 0;
}

bool LibVlcEngine::AddSubtitleFile(const QString& path) {
  return AddSubtitle(path, {PathText::FileNamePart(path)});
}

bool LibVlcEngine::StandInSubtitle(int trackId, const QString& path) {
  // Only the file's own tracks, each once: an added file's track, a stand-in among them, is named,
  // and a track with a stand-in is no longer listed.
  if (!player_ || player_->subtitleFileNames.contains(trackId)) return false;
  const auto& pending = player_->subtitlesToName;
  if (std::any_of(pending.cbegin(), pending.cend(),
                  [trackId](const auto& added) { return added.standsInFor == trackId; }))
    return false;
  for (const TrackDescription& track : SubtitleList()) {
    if (track.id == trackId) return AddSubtitle(path, {track.name, trackId});
  }
  return false;
}

// The file goes in as a URL of its bytes, so no character of its name can make it another address.
bool LibVlcEngine::AddSubtitle(const QString& path, const LibVlcPlayerLife::AddedSubtitle& added) {
  const EngineState state = State();
  if ((state != EngineState::Playing && state != EngineState::Paused) || !PathText::IsExistingFile(path)) {
    return false;
  }
  const QByteArray url = PathText::FileUrl(PathText::Absolute(path)).toUtf8();
  if (libvlc_media_player_add_slave(player_->handle.get(), libvlc_media_slave_type_subtitle, url.constData(),
                                    true) != 0) {
    return false;
  }
  player_->subtitlesToName.append(added);
  return true;
}

// libVLC takes a delay only while the file is open; the controller sets it again once it plays.
void LibVlcEngine::SetSubtitleDelay(qint64 ms) {
  if (player_)
    ChangeDelay([&](libvlc_media_player_t* handle) { libvlc_video_set_spu_delay(handle, ms * 1000); });
}

void LibVlcEngine::SetAudioDelay(qint64 ms) {
  if (player_) ChangeDelay([&](libvlc_media_player_t* handle) { libvlc_audio_set_delay(handle, ms * 1000); });
}

// libVLC reads as far ahead as the most negative delay asks, and holds the running pictures back by
// as much as that grows: a line synced many seconds ahead would freeze the film as long. Read ahead
// again from where the file is, by a seek in place, it costs a moment instead.
void LibVlcEngine::ChangeDelay(const std::function<void(libvlc_media_player_t*)>& change) {
  constexpr qint64 kLongestHoldUs = 500'000;
  libvlc_media_player_t* handle = player_->handle.get();
  const auto readAhead = [handle] {
    return -std::min<qint64>({0, libvlc_video_get_spu_delay(handle), libvlc_audio_get_delay(handle)});
  };
  const qint64 before = readAhead();
  const qint64 timeMs = libvlc_media_player_get_time(handle);
  change(handle);
  if (readAhead() - before > kLongestHoldUs && timeMs > 0) SetTime(timeMs);
}

void LibVlcEngine::SetAspectRatio(const QString& ratio) {
  if (player_)
    libvlc_video_set_aspect_ratio(player_->handle.get(), ratio.isEmpty() ? nullptr : qPrintable(ratio));
}

// libVLC's output drops the removal of a crop that comes before it has applied that crop, and a
// picture stays cut: no crop is asked for as a window of the whole picture, which it always takes.
void LibVlcEngine::SetCropRatio(const QString& ratio) {
  if (!player_) return;
  libvlc_media_player_t* handle = player_->handle.get();
  QString geometry = ratio;
  unsigned width = 0;
  unsigned height = 0;
  if (geometry.isEmpty() && libvlc_video_get_size(handle, 0, &width, &height) == 0 && width > 0 && height > 0)
    geometry = QString("%1x%2+0+0").arg(width).arg(height);
  libvlc_video_set_crop_geometry(handle, geometry.isEmpty() ? nullptr : qPrintable(geometry));
}

std::unique_ptr<PicturePreview> LibVlcEngine::CreatePreview(const QString& path, QSize shownSize,
                                                            qreal pixelRatio) {
  if (!instance_) return nullptr;
  return LibVlcPreview::ForFile(path, shownSize, pixelRatio, previewInstance_,
                                [this](std::function<void()> job) { retirement_.Run(std::move(job)); });
}
