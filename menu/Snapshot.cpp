// SPDX-License-Identifier: GPL-3.0-or-later
#include "menu/Snapshot.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <cerrno>

#include "platform/NoReplaceMove.h"

namespace Snapshot {
namespace {

const QString kStem = "Kinorama";
const QString kSuffix = ".jpg";
constexpr int kJpegQuality = 90;

using Failure = Outcome::Failure;

Outcome Failed(Failure failure, int error = 0) { return {failure, error, {}}; }

Outcome PlaceUnderFreeName(const QString& jpeg, const QString& folder) {
  const NoReplaceMove::Outcome moved = NoReplaceMove::ToFirstFreeName(jpeg, folder, kStem, kSuffix);
  if (!moved.path.isEmpty()) return {Failure::None, 0, moved.path};
  const bool denied = moved.error == EACCES || moved.error == EPERM || moved.error == EROFS;
  return Failed(denied ? Failure::FolderNotWritable : Failure::NotMoved, moved.error);
}

QString Tr(const char* text) { return QCoreApplication::translate("Snapshot", text); }

}  // namespace

// The engine writes PNG whatever the name says, so its picture goes to a private scratch folder
// beside the target and reaches the target only as a finished JPEG. Its name is taken by a rename
// that never replaces: a planted link, an earlier snapshot or a file made at the same moment stay.
Outcome SaveAsJpeg(const EngineBackend::PictureWriter& writePicture, const std::optional<QString>& folder) {
  if (!folder) return Failed(Failure::NoFolder);
  if (!writePicture) return Failed(Failure::NoPicture);
  const QTemporaryDir scratch(QDir(*folder).filePath(".Kinorama-XXXXXX"));
  if (!scratch.isValid()) return Failed(Failure::FolderNotWritable);
  const QString enginePicture = scratch.filePath("snapshot.png");
  if (!writePicture(enginePicture)) return Failed(Failure::NoPicture);
  const QImage picture(enginePicture);
  if (picture.isNull()) return Failed(Failure::NoPicture);
  const QString jpeg = scratch.filePath(kStem + kSuffix);
  if (!picture.save(jpeg, "JPG", kJpegQuality)) return Failed(Failure::FolderNotWritable);
  return PlaceUnderFreeName(jpeg, QDir(*folder).path());
}

QString Notice(const Outcome& outcome) {
  const auto reason = [&outcome] {
    switch (outcome.failure) {
      case Failure::None: break;
      case Failure::NoFolder: return Tr("kein Schreibtisch-Ordner");
      case Failure::NoPicture: return Tr("kein Bild zu sehen");
      case Failure::FolderNotWritable: return Tr("der Ordner ist nicht beschreibbar");
      case Failure::NotMoved: return qt_error_string(outcome.error);
    }
    return QString();
  };
  if (outcome.failure == Failure::None) return Tr("Bild gespeichert: %1").arg(outcome.path);
  return Tr("Kein Bild gespeichert: %1").arg(reason());
}

}  // namespace Snapshot
