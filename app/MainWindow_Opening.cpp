// SPDX-License-Identifier: GPL-3.0-or-later
// Opening files: the command-line file, drops on the main window and the shared start steps.
#include <QAction>
#include <QFileDialog>
#include <QMenu>
#include <QTimer>

#include "app/MainWindow.h"
#include "platform/NativeFileName.h"
#include "playback/PathText.h"
#include "widgets/AnchorPanel.h"

namespace {

void StartIfStopped(QTimer* timer) {
  if (!timer->isActive()) timer->start();
}

}  // namespace

void MainWindow::ShowFileStarting(bool byUser) {
  setWindowTitle(NativeFileName::Shown(controller_->State().Path()));
  PanelCover->hide();
  if (!byUser) return;
  if (!IsFullScreen()) {
    Panel2->show();
    Panel3->show();
    MenuIAnAus->setChecked(true);
  }
  StartIfStopped(Timer1);
  BuildSubtitleMenu(MenuUntertitel);
}

void MainWindow::OpenDroppedFiles(const QStringList& paths) {
  if (!paths.isEmpty()) controller_->OpenFile(paths.first());
}

void MainWindow::OpenFileDialog() {
  auto* dialog = new QFileDialog(this, tr("Datei öffnen"));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // Qt's own dialog, so that its captions can be German on every desktop.
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  dialog->setFileMode(QFileDialog::ExistingFile);
  dialog->setNameFilters(
      {tr("Videodateien (*.mp4 *.mkv *.avi *.mov *.webm *.wmv *.mpg *.mpeg *.m4v *.flv *.ts *.ogv)"),
       tr("Audiodateien (*.mp3 *.ogg *.oga *.opus *.flac *.wav *.m4a *.aac *.wma)"), tr("Alle Dateien (*)")});
  dialog->setLabelText(QFileDialog::LookIn, tr("Suchen in:"));
  dialog->setLabelText(QFileDialog::FileName, tr("Dateiname:"));
  dialog->setLabelText(QFileDialog::FileType, tr("Dateityp:"));
  dialog->setLabelText(QFileDialog::Accept, tr("Öffnen"));
  dialog->setLabelText(QFileDialog::Reject, tr("Abbrechen"));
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
