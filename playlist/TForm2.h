#pragma once

#include <QWidget>

#include "playlist/PlaylistRows.h"

class QStatusBar;
class QTreeWidget;
class TForm1;

// The playlist window: every file opened in this run, one row each.
class TForm2 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm2(TForm1* mainWindow);

  QTreeWidget* ListView1 = nullptr;
  QStatusBar* StatusBar1 = nullptr;

  PlaylistRows& Rows() { return rows_; }

  void FormCreate();
  void FormDropFiles(const QStringList& paths);
  void ListView1DblClick();
  void ListView1MouseMove();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void BuildDesign();

  TForm1* form1_;
  PlaylistRows rows_;
};
