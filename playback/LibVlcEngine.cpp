// SPDX-License-Identifier: GPL-3.0-or-later
#include "playback/LibVlcEngine.h"

#include <vlc/vlc.h>
extern "C" {
#include <libavutil/cpu.h>
}

#include <QHash>
#include <QStringList>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "platform/NativeFileName.h"
#include "playback/LibVlcOwners.h"
#include "playback/LibVlcPreview.h"
#include "playback/PathText.h"

struct LibVlcEngine::Player {
  LibVlcEngine* engine = nullptr;
  LibVlcPlayer handle;
  LibVlcMedia measuring;  // the file whose picture size is read before it starts
  int generation = 0;
  bool hasMedia = false;
  WId window = 0;
  std::atomic<int> seeks = 0;  // a time reported before the latest seek is no longer true
  int sizeWatch = 0;           // the latest reading of the picture's size, so that older ones stop
  QSize reportedSize;          // of the picture on show
  // libVLC names an added subtitle file "Track 1": its file name is kept for the track libVLC adds next.
  QStringList subtitleFilesToName;
  QHash<int, QString> subtitleFileNames;  // by track id
};

namespace {

// Order matters to libVLC; libvlc_new adds its own argv[0]. The program keeps the screen awake
// itself, so libVLC's own screen-saver inhibition, a second one, is switched off.
// No marquee source: the program never gives it text, yet its empty title made libVLC copy and
// blend every picture when the window is smaller than the video (3 MB a picture at 1080p, 12 MB
// at 4K, 5 MB more resident at 1080p, and the late pictures at the start of a 4K file).
// libVLC runs all sound through a resampler, to follow the clock, also at an unchanged rate:
// libsamplerate, its choice, then filters every sample (a tenth of the CPU on 640x360 video);
// soxr passes an unchanged rate straight through.
const std::array kInstanceArguments = {
    "--ignore-config",
    "--intf=dummy",
    "--quiet",
    "--drop-late-frames",
    "--spu",
    "--osd",
    "--no-video-on-top",
    "--no-snapshot-preview",
    "--no-disable-screensaver",
    "--audio-resampler=soxr,any",
};

const std::array kPlayerEvents = {
    libvlc_MediaPlayerPlaying,       libvlc_MediaPlayerPaused,           libvlc_MediaPlayerStopped,
    libvlc_MediaPlayerEndReached,    libvlc_MediaPlayerEncounteredError, libvlc_MediaPlayerTimeChanged,
    libvlc_MediaPlayerLengthChanged, libvlc_MediaPlayerPositionChanged,  libvlc_MediaPlayerVout,
    libvlc_MediaPlayerAudioVolume,   libvlc_MediaPlayerESAdded,
};

// The size of an MPEG or Ogg Theora picture is known only once the decoder has passed the first
// one on, up to some 400 ms after the video output opened, and no event tells when: it is read
// again every 25 ms, for five seconds at most.
constexpr int kSizeReadIntervalMs = 25;
constexpr int kSizeReads = 200;

struct ReportedEvent {
  EngineEvent event;
  qint64 value = 0;
};

std::optional<ReportedEvent> Translate(const libvlc_event_t& event) {
  switch (event.type) {
    case libvlc_MediaPlayerPlaying: return ReportedEvent{EngineEvent::Playing};
    case libvlc_MediaPlayerPaused: return ReportedEvent{EngineEvent::Paused};
    case libvlc_MediaPlayerEndReached: return ReportedEvent{EngineEvent::EndReached};
    case libvlc_MediaPlayerEncounteredError:
      return ReportedEvent{EngineEvent::Error, qint64(EngineError::Unplayable)};
    case libvlc_MediaPlayerTimeChanged:
      return ReportedEvent{EngineEvent::TimeChanged, event.u.media_player_time_changed.new_time};
    case libvlc_MediaPlayerLengthChanged:
      return ReportedEvent{EngineEvent::LengthChanged, event.u.media_player_length_changed.new_length};
    case libvlc_MediaPlayerPositionChanged:
      return ReportedEvent{EngineEvent::PositionChanged,
                           PositionEventValue(event.u.media_player_position_changed.new_position)};
    case libvlc_MediaPlayerVout:
      return ReportedEvent{EngineEvent::VideoOutChanged, event.u.media_player_vout.new_count};
    // A closing sound output reports a volume below 0.
    case libvlc_MediaPlayerAudioVolume: {
      const float volume = event.u.media_player_audio_volume.volume;
      if (volume < 0) return std::nullopt;
      return ReportedEvent{EngineEvent::VolumeChanged, std::lround(volume * 100)};
    }
    default: return std::nullopt;
  }
}

// One decoder thread keeps up with 1080p, also at 60 pictures a second, and drops fewer pictures
// there than frame threads, which compete with the output's scaling for the cores. It costs the
// least CPU and holds the fewest pictures (13 MB less at 1080p than two frame threads).
constexpr double kOneThreadPixels = 1920.0 * 1088;

// swscale's AVX2 horizontal scaler loads its pixels with gather instructions. Shrinking 1080p to
// the window, its SSSE3 scaler took a quarter less of the output thread's time on the machines we
// measured (0.67 s instead of 0.88 s on 20 s), so libavutil is told that gathers are slow here.
void PreferScalingWithoutGathers() { av_force_cpu_flags(av_get_cpu_flags() | AV_CPU_FLAG_SLOW_GATHER); }

// The video tracks as far as libVLC has read the file; a size it does not know yet is 0x0.
template <typename Visit>
void ForEachVideoTrack(libvlc_media_t* media, Visit visit) {
  libvlc_media_track_t** tracks = nullptr;
  const unsigned count = libvlc_media_tracks_get(media, &tracks);
  for (unsigned index = 0; index < count; ++index) {
    if (tracks[index]->i_type == libvlc_track_video) visit(*tracks[index]->video);
  }
  libvlc_media_tracks_release(tracks, count);
}

// Pixels of the file's largest picture; 0 when it names no video track.
double LargestPicture(libvlc_media_t* media) {
  double largest = 0;
  ForEachVideoTrack(media, [&](const libvlc_video_track_t& video) {
    largest = std::max(largest, double(video.i_width) * video.i_height);
  });
  return largest;
}

// As mpv reports it: a sample aspect ratio other than 1:1 stretches the stored picture, wider above
// 1:1 and taller below, and a picture stored on its side (transposed or turned by 90°) is stood up.
QSize ShownSize(const libvlc_video_track_t& video) {
  qint64 width = video.i_width;
  qint64 height = video.i_height;
  const qint64 sarNum = video.i_sar_num;
  const qint64 sarDen = video.i_sar_den;
  if (sarNum > sarDen && sarDen > 0) width = width * sarNum / sarDen;
  if (sarDen > sarNum && sarNum > 0) height = height * sarDen / sarNum;
  if (video.i_orientation >= libvlc_video_orient_left_top) std::swap(width, height);
  return QSize(int(width), int(height));
}

void StopAndRelease(LibVlcPlayer handle) {
  if (libvlc_media_player_get_state(handle.get()) == libvlc_Playing) libvlc_media_player_pause(handle.get());
  libvlc_media_player_stop(handle.get());
}

template <typename Visit>
void ForEachTrack(libvlc_track_description_t* list, Visit visit) {
  int position = 0;
  for (auto* entry = list; entry; entry = entry->p_next, ++position) {
    if (!visit(position, *entry)) break;
  }
  libvlc_track_description_list_release(list);
}

}  // namespace

LibVlcEngine::LibVlcEngine(bool plainX11Output) : plainX11Output_(plainX11Output) {
  std::vector<const char*> arguments(kInstanceArguments.begin(), kInstanceArguments.end());
  // The plain X11 output scales every picture to the window on the CPU. Area averaging looks as
  // smooth as the default bicubic when shrinking (bilinear when enlarging) and takes 0.3 s less
  // of the output thread's time than bilinear on 20 s of 1080p in a 640x360 window.
  // Software decoding gets one frame thread per core for pictures above 1080p and for files not
  // measured before they start: libavcodec's default of one more decodes no faster when every
  // core is busy, and each frame thread holds pictures (12 MB more on 1080p).
  // Software decoding runs as far ahead as the file is cached, every picture in memory: 300 ms
  // instead of libVLC's 1 s holds 13 MB less at 1080p and 100 MB less at 4K, and still leaves
  // 7 pictures at 25 a second to ride out a slow one.
  const QByteArray decoderThreads = "--avcodec-threads=" + QByteArray::number(QThread::idealThreadCount());
  if (plainX11Output) {
    PreferScalingWithoutGathers();
    arguments.insert(arguments.end(), {"--gl=none", "--gles2=none", "--swscale-mode=5", "--file-caching=300",
                                       decoderThreads.constData()});
  }
  instance_.reset(libvlc_new(int(arguments.size()), arguments.data()));
  retirements_.setMaxThreadCount(2);
}

LibVlcEngine::~LibVlcEngine() {
  if (player_) RetirePlayer();
  retirements_.waitForDone();
}

void LibVlcEngine::SetEventSink(EventSink sink) { sink_ = std::move(sink); }

bool LibVlcEngine::HasPlayer() const { return player_ != nullptr; }

void LibVlcEngine::CreatePlayer() {
  player_ = std::make_unique<Player>();
  player_->engine = this;
  player_->generation = ++generation_;
  player_->handle.reset(libvlc_media_player_new(instance_.get()));
  if (!player_->handle) {
    player_.reset();
    return;
  }
  libvlc_video_set_mouse_input(player_->handle.get(), 0);
  libvlc_video_set_key_input(player_->handle.get(), 0);
  libvlc_media_player_set_video_title_display(player_->handle.get(), libvlc_position_disable, 2000);
  auto* events = libvlc_media_player_event_manager(player_->handle.get());
  for (auto type : kPlayerEvents) libvlc_event_attach(events, type, &LibVlcEngine::OnEvent, player_.get());
  if (volume_ >= 0) libvlc_audio_set_volume(player_->handle.get(), volume_);
  libvlc_media_player_set_rate(player_->handle.get(), rate_);
}

void LibVlcEngine::RetirePlayer() {
  Player* retired = player_.release();
  retirements_.start([this, retired] {
    if (retired->measuring) StopMeasuring(*retired);
    StopAndRelease(std::move(retired->handle));
    if (retired->window && sink_) sink_(EngineEvent::VideoWindowReleased, qint64(retired->window));
    delete retired;
  });
}

// Runs on libVLC's threads. A retired player still reports its stop, which goes out at once; anything
// else is passed on from the engine's thread, and only while its player is the current one: an event
// of a file already left never arrives after the next file has started.
void LibVlcEngine::OnEvent(const libvlc_event_t* event, void* data) {
  auto* player = static_cast<Player*>(data);
  LibVlcEngine* engine = player->engine;
  if (event->type == libvlc_MediaPlayerStopped) {
    if (engine->sink_) engine->sink_(EngineEvent::Stopped, 0);
    return;
  }
  if (event->type == libvlc_MediaPlayerESAdded) {
    if (event->u.media_player_es_changed.i_type != libvlc_track_text) return;
    const int generation = player->generation;
    const int id = event->u.media_player_es_changed.i_id;
    QMetaObject::invokeMethod(
        &engine->receiver_, [engine, generation, id] { engine->NameAddedSubtitle(generation, id); },
        Qt::QueuedConnection);
    return;
  }
  const std::optional<ReportedEvent> reported = Translate(*event);
  if (!reported) return;
  const Origin origin{player->generation, player->seeks};
  QMetaObject::invokeMethod(
      &engine->receiver_,
      [engine, origin, reported = *reported] { engine->Forward(origin, reported.event, reported.value); },
      Qt::QueuedConnection);
}

void LibVlcEngine::Forward(Origin origin, EngineEvent event, qint64 value) {
  if (!player_ || player_->generation != origin.generation) return;
  const bool clock = event == EngineEvent::TimeChanged || event == EngineEvent::PositionChanged;
  if (clock && origin.seeks != player_->seeks) return;
  if (event == EngineEvent::VideoOutChanged && value == 0) player_->reportedSize = QSize();
  // A file paused before its picture's size was known learns it once it plays again.
  if ((event == EngineEvent::VideoOutChanged && value > 0) || event == EngineEvent::Playing) WatchVideoSize();
  if (sink_) sink_(event, value);
}

void LibVlcEngine::NameAddedSubtitle(int generation, int id) {
  if (!player_ || player_->generation != generation || player_->subtitleFilesToName.isEmpty()) return;
  player_->subtitleFileNames.insert(id, player_->subtitleFilesToName.takeFirst());
}

void LibVlcEngine::WatchVideoSize() {
  const int watch = player_->sizeWatch = ++sizeWatches_;
  QTimer::singleShot(0, &receiver_, [this, watch] { FollowVideoSize(watch, kSizeReads); });
}

void LibVlcEngine::FollowVideoSize(int watch, int readsLeft) {
  if (!player_ || player_->sizeWatch != watch || libvlc_media_player_has_vout(player_->handle.get()) <= 0)
    return;
  const QSize size = VideoSize();
  if (size.isEmpty()) {
    if (readsLeft > 1) {
      QTimer::singleShot(kSizeReadIntervalMs, &receiver_,
                         [this, watch, readsLeft] { FollowVideoSize(watch, readsLeft - 1); });
    }
    return;
  }
  if (size == player_->reportedSize) return;
  player_->reportedSize = size;
  if (sink_) sink_(EngineEvent::VideoSizeChanged, 0);
}

// Only files on this machine play: a name that names none is never taken for a network address.
bool LibVlcEngine::Play(const QString& path, WId videoWindow) {
  if (!instance_ || !PathText::IsExistingFile(path)) return false;
  if (player_ && player_->hasMedia) RetirePlayer();
  if (!player_) CreatePlayer();
  if (!player_) return false;
  // libVLC reads a relative "-" as standard input: a file always goes in absolute.
  const QByteArray bytes = NativeFileName::ToBytes(PathText::Absolute(path));
  LibVlcMedia media(libvlc_media_new_path(instance_.get(), bytes.constData()));
  if (!media) return false;
  libvlc_media_add_option(media.get(), "deinterlace=0");
  libvlc_media_add_option(media.get(), "deinterlace-mode=discard");
  // The player's own empty setting hides the instance's, so only the file's option reaches the decoder.
  if (plainX11Output_) libvlc_media_add_option(media.get(), "avcodec-hw=none");
  libvlc_media_player_set_media(player_->handle.get(), media.get());
  libvlc_media_player_set_xwindow(player_->handle.get(), uint32_t(videoWindow));
  player_->hasMedia = true;
  player_->window = videoWindow;
  if (!plainX11Output_ || !StartMeasuring(std::move(media))) libvlc_media_player_play(player_->handle.get());
  return true;
}

// Decoding on the CPU, the decoder's threads are chosen by the picture size, which only a look
// into the file tells: the player starts once libVLC has read it (a few ms for MP4 or Matroska).
// The player keeps the file it was given: what is measured is the engine's own reference, which goes
// when the look ends, however it ends.
bool LibVlcEngine::StartMeasuring(LibVlcMedia media) {
  player_->measuring = std::move(media);
  libvlc_media_t* measuring = player_->measuring.get();
  libvlc_event_attach(libvlc_media_event_manager(measuring), libvlc_MediaParsedChanged,
                      &LibVlcEngine::OnMeasured, player_.get());
  if (libvlc_media_parse_with_options(measuring, libvlc_media_parse_local, measureTimeLimitMs_) == 0)
    return true;
  StopMeasuring(*player_);
  return false;
}

// Runs on libVLC's parsing thread, which may not call a player: the start goes to the engine's thread.
void LibVlcEngine::OnMeasured(const libvlc_event_t*, void* data) {
  auto* player = static_cast<Player*>(data);
  LibVlcEngine* engine = player->engine;
  const int generation = player->generation;
  QMetaObject::invokeMethod(
      &engine->receiver_, [engine, generation] { engine->StartMeasured(generation); }, Qt::QueuedConnection);
}

void LibVlcEngine::StartMeasured(int generation) {
  if (!player_ || player_->generation != generation || !player_->measuring) return;
  // A file not read in time, or read without a picture, keeps the instance's threads.
  const double pixels = LargestPicture(player_->measuring.get());
  if (pixels > 0 && pixels <= kOneThreadPixels) {
    libvlc_media_add_option(player_->measuring.get(), "avcodec-threads=1");
  }
  StopMeasuring(*player_);
  libvlc_media_player_play(player_->handle.get());
}

// Detaching waits for a running callback, so the player may be deleted afterwards.
void LibVlcEngine::StopMeasuring(Player& player) {
  const LibVlcMedia media = std::move(player.measuring);
  libvlc_event_detach(libvlc_media_event_manager(media.get()), libvlc_MediaParsedChanged,
                      &LibVlcEngine::OnMeasured, &player);
  libvlc_media_parse_stop(media.get());
}

// The pause and the stop both run on the worker (StopAndRelease): even the pause waits for the
// player's input lock, which a busy decoder can hold for tens of milliseconds.
void LibVlcEngine::Stop() {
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
  volume_ = volume;
  libvlc_audio_set_volume(player_->handle.get(), volume);
}

int LibVlcEngine::Volume() const { return player_ ? libvlc_audio_get_volume(player_->handle.get()) : 0; }

// Of the first video track, as libVLC's own size reading takes it; the track's number is of no use
// to find the one selected, as the player numbers a transport stream's tracks otherwise.
QSize LibVlcEngine::VideoSize() const {
  const LibVlcMedia media(player_ ? libvlc_media_player_get_media(player_->handle.get()) : nullptr);
  if (!media) return {0, 0};
  std::optional<QSize> first;
  ForEachVideoTrack(media.get(), [&](const libvlc_video_track_t& video) {
    if (!first) first = ShownSize(video);
  });
  return first.value_or(QSize(0, 0));
}

bool LibVlcEngine::TakeSnapshot(const QString& path) {
  return player_ &&
         libvlc_video_take_snapshot(player_->handle.get(), 0, path.toUtf8().constData(), 0, 0) == 0;
}

MediaTags LibVlcEngine::Tags() const {
  const LibVlcMedia media(player_ ? libvlc_media_player_get_media(player_->handle.get()) : nullptr);
  if (!media) return {};
  const auto read = [&media](libvlc_meta_t meta) {
    char* text = libvlc_media_get_meta(media.get(), meta);
    const QString value = QString::fromUtf8(text);
    libvlc_free(text);
    return value;
  };
  MediaTags tags{.title = read(libvlc_meta_Title),
                 .artist = read(libvlc_meta_Artist),
                 .album = read(libvlc_meta_Album),
                 .artUrl = read(libvlc_meta_ArtworkURL)};
  return tags;
}

// libVLC puts a space before the name of each Matroska chapter.
QList<MediaChapter> LibVlcEngine::Chapters() const {
  QList<MediaChapter> chapters;
  if (!player_) return chapters;
  libvlc_chapter_description_t** descriptions = nullptr;
  const int count =
      libvlc_media_player_get_full_chapter_descriptions(player_->handle.get(), -1, &descriptions);
  for (int index = 0; index < count; ++index) {
    const libvlc_chapter_description_t& chapter = *descriptions[index];
    chapters.append({chapter.i_time_offset, QString::fromUtf8(chapter.psz_name).trimmed()});
  }
  if (count > 0) libvlc_chapter_descriptions_release(descriptions, unsigned(count));
  return chapters;
}

int LibVlcEngine::CurrentSubtitle() const {
  return player_ ? libvlc_video_get_spu(player_->handle.get()) : -1;
}

int LibVlcEngine::SubtitleCount() const {
  return player_ ? libvlc_video_get_spu_count(player_->handle.get()) : -1;
}

QList<TrackDescription> LibVlcEngine::SubtitleList() const {
  QList<TrackDescription> tracks;
  if (!player_) return tracks;
  ForEachTrack(libvlc_video_get_spu_description(player_->handle.get()), [&](int, const auto& entry) {
    if (!entry.psz_name) return true;
    tracks.append(
        {entry.i_id, player_->subtitleFileNames.value(entry.i_id, QString::fromUtf8(entry.psz_name))});
    return true;
  });
  return tracks;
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
  if (!player_) return 0;
  const int current = libvlc_audio_get_track(player_->handle.get());
  int found = -1;
  ForEachTrack(libvlc_audio_get_track_description(player_->handle.get()),
               [&](int position, const auto& entry) {
                 if (entry.i_id == current) found = position;
                 return found < 0;
               });
  return found;
}

QString LibVlcEngine::AudioNameAt(int position) const {
  QString name;
  if (!player_ || position < 0) return name;
  ForEachTrack(libvlc_audio_get_track_description(player_->handle.get()), [&](int at, const auto& entry) {
    if (at == position && entry.psz_name) name = QString::fromUtf8(entry.psz_name);
    return at < position;
  });
  return name;
}

void LibVlcEngine::SelectAudioAt(int position) {
  if (!player_ || position < 0) return;
  int id = 0;
  bool found = false;
  ForEachTrack(libvlc_audio_get_track_description(player_->handle.get()), [&](int at, const auto& entry) {
    if (at == position) {
      id = entry.i_id;
      found = true;
    }
    return at < position;
  });
  if (found) libvlc_audio_set_track(player_->handle.get(), id);
}

void LibVlcEngine::SetRate(float rate) {
  rate_ = rate;
  if (player_) libvlc_media_player_set_rate(player_->handle.get(), rate);
}

float LibVlcEngine::Rate() const {
  return player_ ? libvlc_media_player_get_rate(player_->handle.get()) : rate_;
}

void LibVlcEngine::ShowNextFrame() {
  if (State() == EngineState::Paused) libvlc_media_player_next_frame(player_->handle.get());
}

qint64 LibVlcEngine::FrameDurationMs() const {
  const LibVlcMedia media(player_ ? libvlc_media_player_get_media(player_->handle.get()) : nullptr);
  if (!media) return 0;
  std::optional<qint64> duration;
  ForEachVideoTrack(media.get(), [&](const libvlc_video_track_t& video) {
    if (!duration && video.i_frame_rate_num > 0) {
      duration = std::llround(1000.0 * video.i_frame_rate_den / video.i_frame_rate_num);
    }
  });
  return duration.value_or(0);
}

// The file goes in as a URL of its bytes, so no character of its name can make it another address.
bool LibVlcEngine::AddSubtitleFile(const QString& path) {
  const EngineState state = State();
  if ((state != EngineState::Playing && state != EngineState::Paused) || !PathText::IsExistingFile(path)) {
    return false;
  }
  const QByteArray url = PathText::FileUrl(PathText::Absolute(path)).toUtf8();
  if (libvlc_media_player_add_slave(player_->handle.get(), libvlc_media_slave_type_subtitle, url.constData(),
                                    true) != 0) {
    return false;
  }
  player_->subtitleFilesToName.append(PathText::FileNamePart(path));
  return true;
}

// The pictures keep the shape as seen, at an even height as the decoder's scaler wants it.
std::unique_ptr<PicturePreview> LibVlcEngine::CreatePreview(const QString& path, QSize shownSize) {
  if (!instance_ || shownSize.isEmpty() || !PathText::IsExistingFile(path)) return nullptr;
  const int height =
      std::max(2, qRound(double(PicturePreview::kWidth) * shownSize.height() / shownSize.width() / 2) * 2);
  return std::make_unique<LibVlcPreview>(
      NativeFileName::ToBytes(PathText::Absolute(path)), QSize(PicturePreview::kWidth, height),
      [this](std::function<void()> job) { retirements_.start(std::move(job)); });
}
