// SPDX-License-Identifier: GPL-3.0-or-later
// Opening files: the command-line file, drops on the main window and the shared start steps.
#include <QAction>
#include <QFileDialog>
#include <QMenu>
#include <QTimer>

#include "app/TForm1.h"
#include "platform/NativeFileName.h"
#include "platform/ShellLink.h"
#include "playback/PathText.h"
#include "playback/TPasLibVlcPlayer.h"
#include "playlist/TForm2.h"
#include "widgets/TBCFluentSlider.h"
#include "widgets/TPanel.h"

namespace {

// Calling start on a running QTimer begins its interval anew, so a timer that already ticks is
// left alone.
void StartIfStopped(QTimer* timer) {
  if (!timer->isActive()) timer->start();
}

}  // namespace

// The path is taken as it comes: testing that the file exists and keeping the playlist in step are
// left to the callers.
void TForm1::StartPlayback(const QString& path) {
  pass_.UserStarted();
  setWindowTitle(NativeFileName::Shown(path));
  state_.SetMedia(path);
  Engine().Stop();
  // In full screen the bars stay hidden and the check mark is left alone, because LeaveFullScreen
  // shows or hides the bars by it.
  if (!IsFullScreen()) {
    Panel2->show();
    Panel3->show();
    MenuIAnAus->setChecked(true);
  }
  PasLibVlcPlayer1->Play(path);
  PanelCover->hide();
  Engine().SetVolume(BCFluentSlider1->value());
  StartIfStopped(Timer1);
}

QString TForm1::ResolveShellLink(const QString& linkPath) { return ShellLink::Resolve(linkPath); }

// A name that names no file leaves what plays as it is.
void TForm1::StartNowPlaying(const QString& path) {
  if (!PathText::IsExistingFile(path)) return;
  StartPlayback(path);
  Form2->Rows().AppendNowPlaying(path);
}

QString TForm1::ResolvedIfShortcut(const QString& path) {
  return PathText::IsShortcut(path) ? ResolveShellLink(path) : path;
}

// Only the first path is played. A shortcut is resolved beforehand, so StartNowPlaying tests the
// target for existence, not the link. An empty list still rebuilds the subtitle menu.
void TForm1::FormDropFiles(const QStringList& paths) {
  if (!paths.isEmpty()) StartNowPlaying(ResolvedIfShortcut(paths.first()));
  BuildSubtitleMenu(MenuUntertitel);
}

void TForm1::OpenFileDialog() {
  auto* dialog = new QFileDialog(this, tr("Datei öffnen"));
  // open() returns at once, so the dialog outlives this method and deletes itself when it closes.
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
  connect(dialog, &QFileDialog::fileSelected, this, [this](const QString& path) { FormDropFiles({path}); });
  dialog->open();
}

void TForm1::Form2FilesDropped(const QStringList& paths) {
  for (const QString& path : paths) Form2->Rows().Append(ResolvedIfShortcut(path), PlaylistRows::kNoImage);
}

// The row is already listed, so this goes straight to StartPlayback and sets the mark instead of
// calling AppendNowPlaying.
void TForm1::Form2RowActivated(int row) {
  StartPlayback(Form2->Rows().Path(row));
  Form2->Rows().MarkOnly(row);
}

// Stops its own timer, so one start gives one run, and looks at the first argument alone.
// CommandLineFile keeps the name even when no such file exists.
void TForm1::Timer4Timer() {
  Timer4->stop();
  if (arguments_.isEmpty()) return;
  CommandLineFile = arguments_.first();
  if (PathText::IsExistingFile(CommandLineFile)) {
    CommandLineFile = ResolvedIfShortcut(CommandLineFile);
    StartNowPlaying(CommandLineFile);
  }
  BuildSubtitleMenu(MenuUntertitel);
}
