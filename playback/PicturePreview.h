// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QtGlobal>
#include <functional>

// Small pictures of one file at the times asked for, from a player of its own that plays no sound
// and shows nothing on the screen. Its player is released with it.
class PicturePreview {
 public:
  static constexpr int kWidth = 160;
  // Called on the thread that made the preview, with the time asked for and its picture, kWidth wide.
  using PictureSink = std::function<void(qint64 ms, const QImage& picture)>;

  virtual ~PicturePreview() = default;

  virtual void SetPictureSink(PictureSink sink) = 0;
  // The picture of the latest time asked for comes; one asked for while another is still being
  // decoded waits for it, and is replaced by any later one.
  virtual void RequestPicture(qint64 ms) = 0;
};
