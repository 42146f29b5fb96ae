// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/MediaFileDialog.h"

#include "playback/MediaFiles.h"

MediaFileDialog::MediaFileDialog(QWidget* parent) : QFileDialog(parent, tr("Datei öffnen")) {
  // Set before the other properties, because Qt wants this option chosen before the dialog is
  // changed or shown.
  setOption(QFileDialog::DontUseNativeDialog);
  setFileMode(QFileDialog::ExistingFile);
  // A name filter separates its patterns by spaces inside the parentheses.
  const QString video = MediaFiles::VideoPatterns().join(' ');
  const QString audio = MediaFiles::AudioPatterns().join(' ');
  // Qt starts with the first filter selected, so the order of this list sets what is shown at
  // opening.
  setNameFilters({tr("Video- und Audiodateien (%1 %2)").arg(video, audio), tr("Videodateien (%1)").arg(video),
                  tr("Audiodateien (%1)").arg(audio), tr("Alle Dateien (*)")});
  setLabelText(QFileDialog::LookIn, tr("Suchen in:"));
  setLabelText(QFileDialog::FileName, tr("Dateiname:"));
  setLabelText(QFileDialog::FileType, tr("Dateityp:"));
  setLabelText(QFileDialog::Accept, tr("Öffnen"));
  setLabelText(QFileDialog::Reject, tr("Abbrechen"));
}
