// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include "control/PlaylistModel.h"

class QStatusBar;
class QTreeView;

// The playlist window: it shows the playlist model, one row per file. What the user asks of a row
// or with a drop is left to whoever listens; Delete removes the selected row from the model, Esc
// closes the window.
class PlaylistWindow : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kFileColumnWidth = 260;  // until the user drags it

  explicit PlaylistWindow(PlaylistModel& rows);

  QTreeView* List() const { return list_; }
  QStatusBar* StatusStrip() const { return statusStrip_; }  // an empty strip below the rows

  PlaylistModel& Rows() { return rows_; }
  int SelectedRow() const;  // -1 when none
  // Without scrolling: a row started at the end of a file must not move the list.
  void SelectRow(int row);

  void ActivateSelectedRow();
  bool HandleListKey(int key);  // true when the key was used

 signals:
  void RowActivated(int row);
  void FilesDropped(const QStringList& paths);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void BuildControls();

  QTreeView* list_ = nullptr;
  QStatusBar* statusStrip_ = nullptr;
  PlaylistModel& rows_;
};
