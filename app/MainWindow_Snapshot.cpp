// SPDX-License-Identifier: GPL-3.0-or-later
// The picture now shown, saved on the desktop.
#include "app/MainWindow.h"
#include "menu/Snapshot.h"
#include "platform/DesktopFolder.h"

void MainWindow::SaveSnapshot() {
  const std::optional<QString> desktop = DesktopFolder::Path();
  if (desktop && Engine().HasPlayer()) Snapshot::SaveAsJpeg(Engine(), *desktop);
}
