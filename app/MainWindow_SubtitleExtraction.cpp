// SPDX-License-Identifier: GPL-3.0-or-later
// Saving the subtitle tracks of the playing Matroska file beside it.
#include "app/MainWindow.h"
#include "menu/SubtitleExtraction.h"

void MainWindow::SaveSubtitles() {
  const QString path = controller_->NowPlayingPath();
  if (!path.isEmpty()) SubtitleExtractor.Start(path);
}
