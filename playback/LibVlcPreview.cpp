// SPDX-License-Identifier: GPL-3.0-or-later
#include "playback/LibVlcPreview.h"

#include <vlc/vlc.h>

#include <QImage>
#include <algorithm>
#include <mutex>
#include <vector>

#include "platform/NativeFileName.h"
#include "playback/LibVlcOwners.h"
#include "playback/PathText.h"
#include "playback/PreviewInstance.h"

// What libVLC's threads and this one share. Once the preview has gone, the worker stops and
// releases the player and the instance, and this goes with it.
struct LibVlcPreview::Decoding {
  libvlc_media_player_t* handle = nullptr;
  QSize size;
  qreal pixelRatio = 1;
  std::vector<uchar> pixels;
  std::mutex mutex;
  LibVlcPreview* preview = nullptr;  // null once the preview has gone
  // An opening player's first picture is passed on; the few it shows more before it pauses are not.
  enum class Phase { Opening, Pausing, Seeking } phase = Phase::Opening;
  QImage delivered;
};

// The pictures keep the shape as seen, at an even height as the decoder's scaler wants it, and are
// decoded at the screen's own pixels rather than enlarged there.
std::unique_ptr<LibVlcPreview> LibVlcPreview::ForFile(const QString& path, QSize shownSize, qreal pixelRatio,
                                                      PreviewInstance& instance, Worker worker) {
  if (shownSize.isEmpty() || !PathText::IsExistingFile(path)) return nullptr;
  const int width = qRound(PicturePreview::kWidth * pixelRatio);
  const int height = std::max(2, qRound(double(width) * shownSize.height() / shownSize.width() / 2) * 2);
  return std::make_unique<LibVlcPreview>(instance.Retain(), NativeFileName::ToBytes(PathText::Absolute(path)),
                                         QSize(width, height), pixelRatio, std::move(worker));
}

LibVlcPreview::LibVlcPreview(libvlc_instance_t* instance, const QByteArray& path, QSize pictureSize,
                             qreal pixelRatio, Worker worker)
    : instance_(instance), path_(path), worker_(std::move(worker)), decoding_(std::make_unique<Decoding>()) {
  decoding_->preview = this;
  decoding_->size = pictureSize;
  decoding_->pixelRatio = pixelRatio;
  decoding_->pixels.resize(std::size_t(pictureSize.width()) * pictureSize.height() * 4);
  if (!instance_) return;
  decoding_->handle = libvlc_media_player_new(instance_);
  libvlc_media_player_t* handle = decoding_->handle;
  if (!handle) return;
  libvlc_video_set_callbacks(handle, &LibVlcPreview::LockPicture, nullptr, &LibVlcPreview::OnPicture,
                             decoding_.get());
  libvlc_video_set_format(handle, "RV32", unsigned(pictureSize.width()), unsigned(pictureSize.height()),
                          unsigned(pictureSize.width()) * 4);
  libvlc_media_player_set_video_title_display(handle, libvlc_position_disable, 0);
  auto* events = libvlc_media_player_event_manager(handle);
  for (auto type :
       {libvlc_MediaPlayerPaused, libvlc_MediaPlayerEndReached, libvlc_MediaPlayerEncounteredError}) {
    libvlc_event_attach(events, type, &LibVlcPreview::OnEvent, decoding_.get());
  }
}

LibVlcPreview::~LibVlcPreview() {
  {
    const std::lock_guard lock(decoding_->mutex);
    decoding_->preview = nullptr;
  }
  worker_([decoding = decoding_.release(), instance = instance_] {
    if (decoding->handle) {
      libvlc_media_player_stop(decoding->handle);
      libvlc_media_player_release(decoding->handle);
    }
    delete decoding;
    if (instance) libvlc_release(instance);
  });
}

void LibVlcPreview::SetPictureSink(PictureSink sink) { sink_ = std::move(sink); }

// libVLC drops a seek still waiting when a newer one comes.
void LibVlcPreview::RequestPicture(qint64 ms) {
  if (!decoding_->handle) return;
  switch (player_) {
    case Player::Closed: OpenAt(ms); break;
    case Player::Opening:
    case Player::Pausing: pendingMs_ = ms; break;
    case Player::Paused:
      ++pausedSeeks_;
      libvlc_media_player_set_time(decoding_->handle, ms);
      break;
  }
}

// Subtitles, and decoder threads that each hold pictures, would only cost here; the deblocking
// filter takes a tenth of a key frame's decoding and cannot be seen at this size.
void LibVlcPreview::OpenAt(qint64 ms) {
  const LibVlcMedia media(libvlc_media_new_path(instance_, path_.constData()));
  if (!media) return;
  const QByteArray start = "start-time=" + QByteArray::number(double(ms) / 1000, 'f', 3);
  for (const char* option :
       {"no-audio", "no-spu", "no-sub-autodetect-file", "input-fast-seek", "avcodec-hw=none",
        "avcodec-threads=1", "avcodec-skiploopfilter=4", start.constData()}) {
    libvlc_media_add_option(media.get(), option);
  }
  libvlc_media_player_set_media(decoding_->handle, media.get());
  {
    // Its first picture is delivered, whatever came before, so that the player pauses.
    const std::lock_guard lock(decoding_->mutex);
    decoding_->delivered = QImage();
    decoding_->phase = Decoding::Phase::Opening;
  }
  openedAtMs_ = ms;
  pausedSeeks_ = 0;
  libvlc_media_player_play(decoding_->handle);
  player_ = Player::Opening;
}

// The first picture of an opening player pauses it. The pictures it shows on its way to the pause
// come within milliseconds; by its second seek after the pause, they are all in.
void LibVlcPreview::Deliver(const QImage& picture) {
  if (player_ == Player::Opening) {
    libvlc_media_player_set_pause(decoding_->handle, 1);
    player_ = Player::Pausing;
  }
  if (sink_) sink_(picture, pausedSeeks_ >= 2);
}

// Some pictures after the first, the paused player seeks back to the key frame of the time it opened
// at, or to a time asked for meanwhile. A seek asked for before the pause has taken hold may be lost.
void LibVlcPreview::OnPaused() {
  if (player_ != Player::Pausing) return;
  libvlc_media_player_set_time(decoding_->handle, pendingMs_.value_or(openedAtMs_));
  pendingMs_.reset();
  player_ = Player::Paused;
  const std::lock_guard lock(decoding_->mutex);
  decoding_->phase = Decoding::Phase::Seeking;
}

// A player that has reached the end opens the file again for the next request.
void LibVlcPreview::Close() {
  player_ = Player::Closed;
  pendingMs_.reset();
}

void* LibVlcPreview::LockPicture(void* data, void** planes) {
  planes[0] = static_cast<Decoding*>(data)->pixels.data();
  return nullptr;
}

// Runs on libVLC's video output thread, which draws one picture at a time into the pixels. A paused
// player shows its picture again several times a second: only a change is passed on.
void LibVlcPreview::OnPicture(void* data, void*) {
  auto* decoding = static_cast<Decoding*>(data);
  const std::lock_guard lock(decoding->mutex);
  if (!decoding->preview || decoding->phase == Decoding::Phase::Pausing) return;
  const QSize size = decoding->size;
  QImage shown(decoding->pixels.data(), size.width(), size.height(), size.width() * 4, QImage::Format_RGB32);
  shown.setDevicePixelRatio(decoding->pixelRatio);
  if (shown == decoding->delivered) return;
  decoding->delivered = shown.copy();
  if (decoding->phase == Decoding::Phase::Opening) decoding->phase = Decoding::Phase::Pausing;
  LibVlcPreview* preview = decoding->preview;
  QMetaObject::invokeMethod(
      &preview->receiver_, [preview, picture = decoding->delivered] { preview->Deliver(picture); },
      Qt::QueuedConnection);
}

// Runs on libVLC's threads.
void LibVlcPreview::OnEvent(const libvlc_event_t* event, void* data) {
  auto* decoding = static_cast<Decoding*>(data);
  const std::lock_guard lock(decoding->mutex);
  LibVlcPreview* preview = decoding->preview;
  if (!preview) return;
  const bool paused = event->type == libvlc_MediaPlayerPaused;
  QMetaObject::invokeMethod(
      &preview->receiver_, [preview, paused] { paused ? preview->OnPaused() : preview->Close(); },
      Qt::QueuedConnection);
}
