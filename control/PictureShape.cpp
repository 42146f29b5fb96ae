// SPDX-License-Identifier: GPL-3.0-or-later
#include "control/PictureShape.h"

#include <cmath>
#include <iterator>

namespace {

// Keeps an index into a table of aspect ratios, one into a table of crops and a fill flag, and
// derives from them the engine's ratio strings, the size of the picture as seen and the notices.
// EngineCrop and Seen choose between view and crop by the same test, so the engine's cut and the
// size shown agree.
struct Shape {
  const char* name;
  int width;
  int height;  // 0: none
};

// Entry 0 must stay the one with height 0: it is the default index, and IsPlain tests for it.
const Shape kAspects[] = {
    {"Automatisch", 0, 0}, {"16:9", 16, 9}, {"4:3", 4, 3}, {"2,35:1", 235, 100}, {"1:1", 1, 1}};
const Shape kCrops[] = {{"Aus", 0, 0}, {"16:9", 16, 9}, {"2,35:1", 235, 100}};

QString EngineRatio(int width, int height) {
  return height > 0 && width > 0 ? QString("%1:%2").arg(width).arg(height) : QString();
}

// The largest part of the size in the shape width:height, centred as the engine cuts it.
QSize CutTo(QSize size, int width, int height) {
  // An empty size would lead to a division by zero below.
  if (width <= 0 || height <= 0 || size.isEmpty()) return size;
  const double ratio = double(width) / height;
  // Too wide for the shape, the picture loses width, otherwise height: 1920x1080 cut to 800:600
  // gives 1440x1080, cut to 235:100 it gives 1920x817.
  if (double(size.width()) / size.height() > ratio)
    return {int(std::lround(size.height() * ratio)), size.height()};
  return {size.width(), int(std::lround(size.width() / ratio))};
}

template <std::size_t count>
QStringList Names(const Shape (&shapes)[count]) {
  QStringList names;
  for (const Shape& shape : shapes) names << PictureShape::tr(shape.name);
  return names;
}

}  // namespace

QStringList PictureShape::AspectNames() { return Names(kAspects); }

QStringList PictureShape::CropNames() { return Names(kCrops); }

// Wraps past the end, as NextAspect needs: 5 becomes 0. The index must not be negative, since %
// keeps the sign.
void PictureShape::SetAspect(int index) { aspect_ = index % int(std::size(kAspects)); }

void PictureShape::SetCrop(int index) { crop_ = index % int(std::size(kCrops)); }

QString PictureShape::EngineAspect() const {
  return EngineRatio(kAspects[aspect_].width, kAspects[aspect_].height);
}

QString PictureShape::EngineCrop(QSize view) const {
  if (fills_ && !view.isEmpty()) return EngineRatio(view.width(), view.height());
  return EngineRatio(kCrops[crop_].width, kCrops[crop_].height);
}

QSize PictureShape::Seen(QSize picture, QSize view) const {
  if (picture.isEmpty()) return picture;
  const Shape& aspect = kAspects[aspect_];
  QSize seen = picture;
  // 720x576 at 16:9 becomes 1024x576, which the 2,35:1 crop then cuts to 1024x436.
  if (aspect.height > 0)
    seen.setWidth(int(std::lround(double(picture.height()) * aspect.width / aspect.height)));
  if (fills_ && !view.isEmpty()) return CutTo(seen, view.width(), view.height());
  return CutTo(seen, kCrops[crop_].width, kCrops[crop_].height);
}

QString PictureShape::AspectNotice() const { return tr("Seitenverhältnis: %1").arg(AspectNames()[aspect_]); }

QString PictureShape::CropNotice() const { return tr("Zuschnitt: %1").arg(CropNames()[crop_]); }

QString PictureShape::FillNotice() const {
  return fills_ ? tr("Fenster füllen: an") : tr("Fenster füllen: aus");
}
