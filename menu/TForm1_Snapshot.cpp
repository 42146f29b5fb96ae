// The picture now shown, saved on the desktop.
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <cstdio>

#include "app/TForm1.h"
#include "platform/DesktopFolder.h"

namespace {

const QString kSnapshotName = "Kinorama.jpg";
constexpr int kJpegQuality = 90;

// The engine writes PNG whatever the name says, so its picture goes to a private scratch folder on
// the desktop and reaches the target only as a finished JPEG: a failed snapshot leaves the previous
// one intact. The JPEG is renamed onto the target, which replaces a link planted there instead of
// writing to the file it points to (QSaveFile would follow the link).
void SaveSnapshotAsJpeg(EngineBackend& engine, const QString& target) {
  const QTemporaryDir scratch(QFileInfo(target).path() + "/.Kinorama-XXXXXX");
  const QString enginePicture = scratch.filePath("snapshot.png");
  if (!scratch.isValid() || !engine.TakeSnapshot(enginePicture)) return;
  const QImage picture(enginePicture);
  const QString jpeg = scratch.filePath(kSnapshotName);
  if (!picture.isNull() && picture.save(jpeg, "JPG", kJpegQuality))
    std::rename(QFile::encodeName(jpeg).constData(), QFile::encodeName(target).constData());
}

}  // namespace

void TForm1::MenuScreenshotClick() {
  const std::optional<QString> desktop = DesktopFolder::Path();
  if (!desktop || !Engine().HasPlayer()) return;
  SaveSnapshotAsJpeg(Engine(), QDir(*desktop).filePath(kSnapshotName));
}
