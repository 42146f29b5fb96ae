#include "platform/DesktopFolder.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace DesktopFolder {

std::optional<QString> Path() {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) return std::nullopt;
  return folder;
}

QString FilePath(const QString& folder, const QString& fileName) {
  return folder.endsWith('/') ? folder + fileName : folder + '/' + fileName;
}

}  // namespace DesktopFolder
