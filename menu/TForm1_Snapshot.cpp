// The picture now shown, saved on the desktop.
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QSaveFile>
#include <QTemporaryFile>

#include "app/TForm1.h"
#include "platform/DesktopFolder.h"

namespace {

const QString kSnapshotName = "Kinorama.jpg";
constexpr int kJpegQuality = 90;

// The engine writes PNG whatever the name says, so its picture goes to a hidden scratch file and
// reaches the target only as a finished JPEG: a failed snapshot leaves the previous one intact.
void SaveSnapshotAsJpeg(EngineBackend& engine, const QString& target) {
  QTemporaryFile enginePicture(QFileInfo(target).dir().filePath(".Kinorama-XXXXXX.png"));
  if (!enginePicture.open() || !engine.TakeSnapshot(enginePicture.fileName())) return;
  const QImage picture(enginePicture.fileName());
  if (picture.isNull()) return;
  QSaveFile jpeg(target);
  if (jpeg.open(QIODevice::WriteOnly) && picture.save(&jpeg, "JPG", kJpegQuality)) jpeg.commit();
}

}  // namespace

void TForm1::MenuScreenshotClick() {
  const std::optional<QString> desktop = DesktopFolder::Path();
  if (!desktop || !Engine().HasPlayer()) return;
  SaveSnapshotAsJpeg(Engine(), QDir(*desktop).filePath(kSnapshotName));
}
