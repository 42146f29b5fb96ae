// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/DesktopFolder.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace DesktopFolder {

// Takes the desktop location from Qt and returns it only if a folder really exists there.
std::optional<QString> Path() {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) return std::nullopt;
  return folder;
}

}  // namespace DesktopFolder
