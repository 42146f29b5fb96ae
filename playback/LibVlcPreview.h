// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QObject>
#include <QSize>
#include <functional>
#include <memory>
#include <optional>

#include "playback/PicturePreview.h"

struct libvlc_instance_t;
class PreviewInstance;
struct libvlc_event_t;

// A second player of a file that decodes only the pictures asked for: without sound, drawing into
// memory at PicturePreview::kWidth, paused once its first picture has come. A paused libVLC player
// that seeks decodes and shows the one picture it lands on; the seek lands on the key frame at or
// before the time asked for, so that a request decodes one picture rather than the whole run up to
// its time.
class LibVlcPreview final : public PicturePreview {
 public:
  // Runs a job on a worker thread: stopping a player may block.
  using Worker = std::function<void(std::function<void()> job)>;

  // Null unless the path names an existing file and the size shown is known.
  static std::unique_ptr<LibVlcPreview> ForFile(const QString& path, QSize shownSize, qreal pixelRatio,
                                                PreviewInstance& instance, Worker worker);

  // Takes over the reference to the instance. pictureSize in device pixels. The worker must outlive
  // the preview.
  LibVlcPreview(libvlc_instance_t* instance, const QByteArray& path, QSize pictureSize, qreal pixelRatio,
                Worker worker);
  ~LibVlcPreview() override;

  void SetPictureSink(PictureSink sink) override;
  void RequestPicture(qint64 ms) override;

 private:
  struct Decoding;
  enum class Player { Closed, Opening, Pausing, Paused };

  void OpenAt(qint64 ms);
  void Deliver(const QImage& picture);
  void OnPaused();
  void Close();
  static void* LockPicture(void* data, void** planes);
  static void OnPicture(void* data, void* picture);
  static void OnEvent(const libvlc_event_t* event, void* data);

  libvlc_instance_t* instance_;  // a reference of its own, released after the player
  QByteArray path_;
  Worker worker_;
  std::unique_ptr<Decoding> decoding_;  // shared with libVLC's threads; goes to the worker at the end
  Player player_ = Player::Closed;
  qint64 openedAtMs_ = 0;
  std::optional<qint64> pendingMs_;  // asked for while the player opens and pauses
  int pausedSeeks_ = 0;              // since it opened
  PictureSink sink_;
  QObject receiver_;  // takes what is queued from libVLC's threads
};
