// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFileDialog>

// "Datei öffnen": Qt's own dialog, so that its captions are German on every desktop. It offers
// video and sound files together first, then each kind alone, then every file.
class MediaFileDialog : public QFileDialog {
  Q_OBJECT

 public:
  explicit MediaFileDialog(QWidget* parent = nullptr);
};
