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
  // Called on the thread that made the preview, with a picture kWidth wide on the screen, of as many
  // device pixels as the screen's pixel ratio gives (QImage::devicePixelRatio). An opening player may
  // show a few pictures of its own; once settled, each picture answers the time asked for before it.
  using PictureSink = std::function<void(const QImage& picture, bool settled)>;

  virtual ~PicturePreview() = default;

  virtual void SetPictureSink(PictureSink sink) = 0;
  // The picture comes once it differs from the one delivered before: a time whose picture is already
  // on show brings none. Of times asked for in quick succession, the latest wins.
  virtual void RequestPicture(qint64 ms) = 0;
};
