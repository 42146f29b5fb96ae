#pragma once

#include <QIcon>
#include <QList>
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
  // Picture 0 is both the now-playing mark and the "Datei" header picture.
  const QList<QIcon> ImageList1{QIcon(":/assets/clapperboard.svg")};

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
