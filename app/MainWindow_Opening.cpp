// SPDX-License-Identifier: GPL-3.0-or-later
// Opening files: the command-line file, drops on the main window and the shared start steps.
#include <QAction>
#include <QMenu>
#include <QTimer>

#include "app/MainWindow.h"
#include "platform/NativeFileName.h"
#include "playback/PathText.h"
#include "widgets/AnchorPanel.h"
#include "widgets/MediaFileDialog.h"

namespace {

// Turns a path from a drop, the file dialog or the command line into a controller call, and
// readies the title, cover, bars and subtitle menu when a file starts.
void StartIfStopped(QTimer* timer) {
  if (!timer->isActive()) timer->start();
}

}  // namespace

void MainWindow::ShowFileStarting(bool byUser) {
  setWindowTitle(NativeFileName::Shown(controller_->State().Path()));
  PanelCover->hide();
  if (!byUser) return;
  // In full screen the bars stay hidden; LeaveFullScreen shows them again if MenuIAnAus is
  // checked.
  if (!IsFullScreen()) {
    Panel2->show();
    Panel3->show();
    MenuIAnAus->setChecked(true);
  }
  // Starting a running QTimer would begin its interval anew.
  StartIfStopped(Timer1);
  BuildSubtitleMenu(MenuUntertitel);
}

void MainWindow::OpenDroppedFiles(const QStringList& paths) { controller_->OpenFiles(paths); }

void MainWindow::OpenFileDialog() {
  auto* dialog = new MediaFileDialog(this);
  // open() returns at once, so the dialog must outlive this call and frees itself on closing.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialog, &QFileDialog::fileSelected, this,
          [this](const QString& path) { OpenDroppedFiles({path}); });
  dialog->open();
}

void MainWindow::PlayCommandLineFile() {
  Timer4->stop();
  if (arguments_.isEmpty()) return;
  CommandLineFile = arguments_.first();
  if (PathText::IsExistingFile(CommandLineFile)) controller_->OpenFile(CommandLineFile);
}
