// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QList>
#include <QWidget>

#include "playlist/PlaylistRows.h"

class QStatusBar;
class QTreeWidget;

// The playlist window: every file opened in this run, one row each. What the user asks of a row or
// with a drop is left to whoever listens.
class TForm2 : public QWidget {
  Q_OBJECT

 public:
  TForm2();

  QTreeWidget* ListView1 = nullptr;
  QStatusBar* StatusBar1 = nullptr;
  // Picture 0 is both the now-playing mark and the "Datei" header picture.
  const QList<QIcon> ImageList1{QIcon(":/assets/clapperboard.svg")};

  PlaylistRows& Rows() { return rows_; }

  void FormCreate();
  void FormDropFiles(const QStringList& paths);
  void ListView1DblClick();
  void ListView1MouseMove();
  bool ListView1KeyDown(int key);  // true when the key was used

 signals:
  void RowActivated(int row);
  void FilesDropped(const QStringList& paths);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void BuildDesign();

  PlaylistRows rows_;
};
