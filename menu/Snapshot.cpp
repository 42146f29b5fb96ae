// SPDX-License-Identifier: GPL-3.0-or-later
#include "menu/Snapshot.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <cstdio>

namespace Snapshot {
namespace {

const QString kSnapshotName = "Kinorama.jpg";
constexpr int kJpegQuality = 90;

}  // namespace

// The engine writes PNG whatever the name says, so its picture goes to a private scratch folder
// beside the target and reaches the target only as a finished JPEG: a failed snapshot leaves the
// previous one intact. The JPEG is renamed onto the target, which replaces a link planted there
// instead of writing to the file it points to (QSaveFile would follow the link).
bool SaveAsJpeg(EngineBackend& engine, const QString& folder) {
  const QString target = QDir(folder).filePath(kSnapshotName);
  const QTemporaryDir scratch(QDir(folder).filePath(".Kinorama-XXXXXX"));
  const QString enginePicture = scratch.filePath("snapshot.png");
  if (!scratch.isValid() || !engine.TakeSnapshot(enginePicture)) return false;
  const QImage picture(enginePicture);
  const QString jpeg = scratch.filePath(kSnapshotName);
  if (picture.isNull() || !picture.save(jpeg, "JPG", kJpegQuality)) return false;
  return std::rename(QFile::encodeName(jpeg).constData(), QFile::encodeName(target).constData()) == 0;
}

}  // namespace Snapshot
