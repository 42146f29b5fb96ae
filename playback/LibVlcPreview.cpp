// SPDX-License-Identifier: GPL-3.0-or-later
#include "playback/LibVlcPreview.h"

#include <vlc/vlc.h>

#include <QImage>
#include <array>
#include <mutex>
#include <vector>

// What libVLC's threads and this one share. Once the preview has gone, the worker stops and
// releases the player, and this goes with it.
struct LibVlcPreview::Decoding {
  libvlc_media_player_t* handle = nullptr;
  QSize size;
  std::vector<uchar> pixels;
  std::mutex mutex;
  LibVlcPreview* preview = nullptr;  // null once the preview has gone
  bool awaiting = false;             // a picture is asked for
  int picturesSinceResumed = -1;     // -1 until the player plays again after the seek
  QImage latest;                     // the latest picture since the player resumed
};

namespace {

// The player plays again only after it has carried out the seek. A paused player shows its picture
// again and again, and the first one after resuming may still be the old one before the decoder has
// dropped it: the second is of the new time.
constexpr int kPicturesAfterResuming = 2;

const std::array kPreviewEvents = {libvlc_MediaPlayerPlaying, libvlc_MediaPlayerEndReached,
                                   libvlc_MediaPlayerEncounteredError};

}  // namespace

LibVlcPreview::LibVlcPreview(libvlc_instance_t* instance, const QByteArray& path, QSize pictureSize,
                             Worker worker)
    : instance_(instance), path_(path), worker_(std::move(worker)), decoding_(std::make_unique<Decoding>()) {
  decoding_->preview = this;
  decoding_->size = pictureSize;
  decoding_->pixels.resize(std::size_t(pictureSize.width()) * pictureSize.height() * 4);
  decoding_->handle = libvlc_media_player_new(instance);
  libvlc_media_player_t* handle = decoding_->handle;
  if (!handle) return;
  libvlc_video_set_callbacks(handle, &LibVlcPreview::LockPicture, nullptr, &LibVlcPreview::OnPicture,
                             decoding_.get());
  libvlc_video_set_format(handle, "RV32", unsigned(pictureSize.width()), unsigned(pictureSize.height()),
                          unsigned(pictureSize.width()) * 4);
  libvlc_media_player_set_video_title_display(handle, libvlc_position_disable, 0);
  auto* events = libvlc_media_player_event_manager(handle);
  for (auto type : kPreviewEvents)
    libvlc_event_attach(events, type, &LibVlcPreview::OnEvent, decoding_.get());
}

LibVlcPreview::~LibVlcPreview() {
  {
    const std::lock_guard lock(decoding_->mutex);
    decoding_->preview = nullptr;
  }
  worker_([decoding = decoding_.release()] {
    if (decoding->handle) {
      libvlc_media_player_stop(decoding->handle);
      libvlc_media_player_release(decoding->handle);
    }
    delete decoding;
  });
}

void LibVlcPreview::SetPictureSink(PictureSink sink) { sink_ = std::move(sink); }

void LibVlcPreview::RequestPicture(qint64 ms) {
  pendingMs_ = ms;
  if (!busy_ && decoding_->handle) DecodePending();
}

void LibVlcPreview::DecodePending() {
  askedMs_ = *std::exchange(pendingMs_, std::nullopt);
  busy_ = true;
  {
    const std::lock_guard lock(decoding_->mutex);
    decoding_->awaiting = true;
    decoding_->picturesSinceResumed = -1;
    decoding_->latest = QImage();
  }
  if (!opened_) {
    OpenAt(askedMs_);
    return;
  }
  libvlc_media_player_set_time(decoding_->handle, askedMs_);
  libvlc_media_player_play(decoding_->handle);
}

// Subtitles, and decoder threads that each hold pictures, would only cost memory here.
void LibVlcPreview::OpenAt(qint64 ms) {
  libvlc_media_t* media = libvlc_media_new_path(instance_, path_.constData());
  if (!media) return;
  const QByteArray start = "start-time=" + QByteArray::number(double(ms) / 1000, 'f', 3);
  for (const char* option : {"no-audio", "no-spu", "no-sub-autodetect-file", "input-fast-seek",
                             "avcodec-hw=none", "avcodec-threads=1", start.constData()}) {
    libvlc_media_add_option(media, option);
  }
  libvlc_media_player_set_media(decoding_->handle, media);
  libvlc_media_release(media);
  libvlc_media_player_play(decoding_->handle);
  opened_ = true;
}

// A player at the end of the file opens it again for the next request; a null picture: none came.
void LibVlcPreview::Deliver(const QImage& picture, bool ended) {
  busy_ = false;
  if (ended) {
    opened_ = false;
  } else {
    libvlc_media_player_set_pause(decoding_->handle, 1);
  }
  if (sink_ && !picture.isNull()) sink_(askedMs_, picture);
  if (pendingMs_) DecodePending();
}

// The caller holds the mutex, so the preview cannot go meanwhile.
void LibVlcPreview::Answer(Decoding& decoding, bool ended) {
  decoding.awaiting = false;
  LibVlcPreview* preview = decoding.preview;
  QMetaObject::invokeMethod(
      &preview->receiver_, [preview, picture = decoding.latest, ended] { preview->Deliver(picture, ended); },
      Qt::QueuedConnection);
}

void* LibVlcPreview::LockPicture(void* data, void** planes) {
  planes[0] = static_cast<Decoding*>(data)->pixels.data();
  return nullptr;
}

// Runs on libVLC's video output thread, which draws one picture at a time into the pixels.
void LibVlcPreview::OnPicture(void* data, void*) {
  auto* decoding = static_cast<Decoding*>(data);
  const std::lock_guard lock(decoding->mutex);
  if (!decoding->preview || !decoding->awaiting || decoding->picturesSinceResumed < 0) return;
  const QSize size = decoding->size;
  decoding->latest =
      QImage(decoding->pixels.data(), size.width(), size.height(), size.width() * 4, QImage::Format_RGB32)
          .copy();
  if (++decoding->picturesSinceResumed == kPicturesAfterResuming) Answer(*decoding, false);
}

// Runs on libVLC's threads. At the end of the file the latest picture is the answer, if one came.
void LibVlcPreview::OnEvent(const libvlc_event_t* event, void* data) {
  auto* decoding = static_cast<Decoding*>(data);
  const std::lock_guard lock(decoding->mutex);
  if (!decoding->preview || !decoding->awaiting) return;
  if (event->type == libvlc_MediaPlayerPlaying) {
    decoding->picturesSinceResumed = 0;
    return;
  }
  Answer(*decoding, true);
}
