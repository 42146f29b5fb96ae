// SPDX-License-Identifier: GPL-3.0-or-later
#include "playlist/PlaylistWindow.h"

#include <QDropEvent>
#include <QHeaderView>
#include <QIcon>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMimeData>
#include <QStatusBar>
#include <QTreeView>
#include <QVBoxLayout>

#include "playback/PathText.h"
#include "playlist/PlaylistView.h"
#include "widgets/AppCursor.h"

namespace {

// Sets both pairs of roles because item views paint with Base and Text, and plain widgets with
// Window and WindowText. The fill flag makes a child widget paint its own background instead of
// letting the parent show through.
void Colour(QWidget* widget, const QColor& background, const QColor& text) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Base, background);
  palette.setColor(QPalette::Window, background);
  palette.setColor(QPalette::Text, text);
  palette.setColor(QPalette::WindowText, text);
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

// Pixels rather than points keep the text in step with sizes fixed in pixels, such as the status
// bar's 15 with its text of 11, whatever the screen's resolution.
void SetPixelHeight(QWidget* widget, int pixels) {
  QFont font = widget->font();
  font.setPixelSize(pixels);
  widget->setFont(font);
}

// "Länge" is always wide enough for its time text; "Ordner" holds the whole path and so takes
// what "Datei" leaves.
void SizeColumns(QHeaderView* header) {
  // The folder column gets its width from the Stretch mode below, so the header's separate rule
  // for the last section is switched off.
  header->setStretchLastSection(false);
  header->setSectionResizeMode(PlaylistModel::kFile, QHeaderView::Interactive);
  header->resizeSection(PlaylistModel::kFile, PlaylistWindow::kFileColumnWidth);
  header->setSectionResizeMode(PlaylistModel::kLength, QHeaderView::ResizeToContents);
  header->setSectionResizeMode(PlaylistModel::kFolder, QHeaderView::Stretch);
}

// Dark like the rows below it; the style's own header is light whatever the palette says.
const char* const kHeaderStyle =
    "QHeaderView::section { background-color: rgb(30, 30, 30); color: rgb(170, 170, 170);"
    " border: none; border-right: 1px solid rgb(50, 50, 50); border-bottom: 1px solid rgb(50, 50, 50);"
    " padding: 1px 4px; }";

}  // namespace

PlaylistWindow::PlaylistWindow(PlaylistModel& rows)
    : QWidget(nullptr,
              Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      list_(new PlaylistView(this)),
      rows_(rows) {
  BuildControls();
  setWindowTitle(tr("Liste"));
}

void PlaylistWindow::BuildControls() {
  resize(674, 201);
  setAcceptDrops(true);
  list_->setModel(&rows_);
  SizeColumns(list_->header());
  // A name cut in the middle keeps both its folder's start and its ending.
  list_->setTextElideMode(Qt::ElideMiddle);
  list_->setRootIsDecorated(false);
  list_->setUniformRowHeights(true);
  list_->setIconSize(PlaylistModel::kPictureSize);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setSortingEnabled(false);
  list_->setFrameShape(QFrame::NoFrame);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  list_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  Colour(list_, QColor(20, 20, 20), QColor(170, 170, 170));
  SetPixelHeight(list_, 19);
  list_->header()->setStyleSheet(kHeaderStyle);
  list_->viewport()->setMouseTracking(true);
  list_->viewport()->installEventFilter(this);
  list_->installEventFilter(this);

  statusStrip_ = new QStatusBar(this);
  statusStrip_->setFixedHeight(15);
  statusStrip_->setSizeGripEnabled(false);
  Colour(statusStrip_, QColor(22, 22, 22), QColor(170, 170, 170));
  SetPixelHeight(statusStrip_, 11);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(list_, 1);
  layout->addWidget(statusStrip_);
}

int PlaylistWindow::SelectedRow() const {
  const QModelIndexList selected = list_->selectionModel()->selectedRows();
  return selected.isEmpty() ? -1 : selected.first().row();
}

void PlaylistWindow::SelectRow(int row) {
  list_->selectionModel()->select(rows_.index(row, PlaylistModel::kFile),
                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void PlaylistWindow::ActivateSelectedRow() {
  const int row = SelectedRow();
  // With nothing selected, as after a double click in an empty list, no signal goes out.
  if (row >= 0) emit RowActivated(row);
}

// Enter plays the selected row as a double click does; Delete removes the selected rows; Esc closes.
bool PlaylistWindow::HandleListKey(int key) {
  if (key == Qt::Key_Escape) {
    close();
    return true;
  }
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    ActivateSelectedRow();
    return true;
  }
  if (key == Qt::Key_Delete) {
    const int row = SelectedRow();
    if (row >= 0) rows_.Remove(row);
    return true;
  }
  return false;
}

// The window opens on the row playing, current and selected, so that Enter plays it at once.
void PlaylistWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  const int playing = rows_.FirstMarked();
  if (event->spontaneous() || playing < 0) return;
  list_->selectionModel()->setCurrentIndex(rows_.index(playing, PlaylistModel::kFile),
                                           QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

bool PlaylistWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == list_ && event->type() == QEvent::KeyPress) {
    return HandleListKey(static_cast<QKeyEvent*>(event)->key());
  }
  if (watched != list_->viewport()) return false;
  if (event->type() == QEvent::MouseMove) AppCursor::Reveal();
  // The press before it has already selected the row under the pointer, if any.
  if (event->type() == QEvent::MouseButtonDblClick) ActivateSelectedRow();
  return false;
}

void PlaylistWindow::dragEnterEvent(QDragEnterEvent* event) {
  // Qt delivers no drop to a widget that has not accepted the drag on entry.
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void PlaylistWindow::dropEvent(QDropEvent* event) {
  // The window adds no rows itself; whoever receives the signal decides what becomes of the paths.
  emit FilesDropped(PathText::LocalPaths(event->mimeData()->urls()));
  event->acceptProposedAction();
}
