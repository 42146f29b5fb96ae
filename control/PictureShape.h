// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QSize>
#include <QStringList>

// The shape the picture of the file playing is shown in: its aspect ratio (the file's own or one
// chosen), a crop to a shape (to cut away black bars burnt into the picture), or cut to the view's
// shape so that it fills the view. The words the user reads about them.
class PictureShape {
  Q_DECLARE_TR_FUNCTIONS(PictureShape)

 public:
  // The choices' names, in the order the keys go through them; the first is the file's own.
  static QStringList AspectNames();
  static QStringList CropNames();  // the first: no crop

  int Aspect() const { return aspect_; }
  int Crop() const { return crop_; }
  bool Fills() const { return fills_; }
  void SetAspect(int index);
  void SetCrop(int index);
  void SetFill(bool fills) { fills_ = fills; }
  void NextAspect() { SetAspect(aspect_ + 1); }
  void NextCrop() { SetCrop(crop_ + 1); }
  bool IsPlain() const { return aspect_ == 0 && crop_ == 0 && !fills_; }

  // As the engine takes them, "16:9"; empty for the file's own shape, or for no crop.
  QString EngineAspect() const;
  // Filling, the view's shape, whatever crop is chosen.
  QString EngineCrop(QSize view) const;
  // The picture as seen, from its size as the file says: stretched to the aspect ratio (its height
  // kept), then cut to the crop's shape.
  QSize Seen(QSize picture, QSize view) const;

  QString AspectNotice() const;  // "Seitenverhältnis: 16:9"
  QString CropNotice() const;    // "Zuschnitt: Aus"
  QString FillNotice() const;    // "Fenster füllen: an"

 private:
  int aspect_ = 0;
  int crop_ = 0;
  bool fills_ = false;
};
