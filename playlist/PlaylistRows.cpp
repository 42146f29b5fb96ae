// SPDX-License-Identifier: GPL-3.0-or-later
#include "playlist/PlaylistRows.h"

#include <QItemSelectionModel>
#include <QPixmap>
#include <QTreeWidget>

#include "platform/NativeFileName.h"
#include "playback/PathText.h"

namespace {

enum Column { kFile = 0, kLength = 1, kFolder = 2 };
// Kept in the kFile cell beside the icon, because an icon cannot be turned back into its index.
constexpr int kImageIndexRole = Qt::UserRole;
// The path as the program keeps it; the cell shows it as text (NativeFileName).
constexpr int kPathRole = Qt::UserRole + 1;

// A new pixmap holds undefined pixels, so it has to be filled before it can serve as a blank.
QIcon EmptyPicture(QSize size) {
  QPixmap picture(size);
  picture.fill(Qt::transparent);
  return QIcon(picture);
}

}  // namespace

PlaylistRows::PlaylistRows(QTreeWidget* view, const QList<QIcon>& images)
    : view_(view), images_(images), noImage_(EmptyPicture(kPictureSize)) {}

// The row must lie in 0 to Count() - 1: outside that range topLevelItem returns null, and the
// methods here dereference the result.
QTreeWidgetItem* PlaylistRows::Item(int row) const { return view_->topLevelItem(row); }

int PlaylistRows::Count() const { return view_->topLevelItemCount(); }

QString PlaylistRows::Caption(int row) const { return Item(row)->text(kFile); }

QString PlaylistRows::Length(int row) const { return Item(row)->text(kLength); }

QString PlaylistRows::Path(int row) const { return Item(row)->data(kFolder, kPathRole).toString(); }

int PlaylistRows::ImageIndex(int row) const { return Item(row)->data(kFile, kImageIndexRole).toInt(); }

void PlaylistRows::SetImageIndex(int row, int index) {
  QTreeWidgetItem* item = Item(row);
  if (item->data(kFile, kImageIndexRole).toInt() == index) return;
  item->setData(kFile, kImageIndexRole, index);
  // An index outside the list falls back to the blank picture: with one image in the list, 0 shows
  // it, while -1 and 1 show nothing.
  item->setIcon(kFile, images_.value(index, noImage_));
  // A newly marked row takes over from the place remembered for a removed one.
  if (index == kNowPlaying) nextAfterRemovedPlaying_ = -1;
}

void PlaylistRows::Append(const QString& path, int imageIndex) {
  const QString shown = NativeFileName::Shown(path);
  auto* item = new QTreeWidgetItem({PathText::FileNamePart(shown), kUnknownLength, shown});
  item->setData(kFolder, kPathRole, path);
  // This must be stored before SetImageIndex runs. A role never set reads as 0, which equals
  // kNowPlaying, so the early return there would skip the mark of a row appended as playing.
  item->setData(kFile, kImageIndexRole, kNoImage);
  item->setIcon(kFile, noImage_);
  view_->addTopLevelItem(item);
  SetImageIndex(Count() - 1, imageIndex);
}

void PlaylistRows::AppendNowPlaying(const QString& path) {
  ClearMarks();
  Append(path, kNowPlaying);
}

void PlaylistRows::ClearMarks() {
  for (int row = 0; row < Count(); ++row) SetImageIndex(row, kNoImage);
  // Setting kNoImage does not reset the remembered place, so it is dropped here.
  nextAfterRemovedPlaying_ = -1;
}

void PlaylistRows::MarkOnly(int row) {
  ClearMarks();
  SetImageIndex(row, kNowPlaying);
}

int PlaylistRows::FirstMarked() const {
  for (int row = 0; row < Count(); ++row) {
    if (ImageIndex(row) == kNowPlaying) return row;
  }
  return -1;
}

int PlaylistRows::NextAfterNowPlaying() const {
  const int marked = FirstMarked();
  return marked >= 0 ? marked + 1 : nextAfterRemovedPlaying_;
}

void PlaylistRows::RemoveSelected() {
  // Going down from the last row, a removal shifts only rows already visited.
  for (int row = Count() - 1; row >= 0; --row) {
    if (Item(row)->isSelected()) Remove(row);
  }
}

// From the bottom up, so that a remembered follower moves up once for each row removed above it.
void PlaylistRows::Remove(int row) {
  if (ImageIndex(row) == kNowPlaying) {
    // The follower moves into the freed place: with row 2 playing and removed, the old row 3 is
    // now row 2.
    nextAfterRemovedPlaying_ = row;
  } else if (row < nextAfterRemovedPlaying_) {
    // With 4 remembered, removing row 1 leaves 3. Removing row 4 itself keeps 4, since the row
    // after it moves in there.
    --nextAfterRemovedPlaying_;
  }
  // takeTopLevelItem hands the item over to the caller, so it is deleted here.
  delete view_->takeTopLevelItem(row);
}

void PlaylistRows::Select(int row) {
  const QModelIndex index = view_->model()->index(row, kFile);
  // This leaves the view's current index alone; it is a change of that index that makes the view
  // scroll.
  view_->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

int PlaylistRows::Selected() const {
  const QList<QTreeWidgetItem*> selected = view_->selectedItems();
  return selected.isEmpty() ? -1 : view_->indexOfTopLevelItem(selected.first());
}

void PlaylistRows::FillLength(const QString& path, const QString& length) {
  for (int row = 0; row < Count(); ++row) {
    const QString current = Length(row);
    // A path listed twice is filled from the top: the first call sets the upper row, which then no
    // longer counts as unknown, and the second call sets the lower one.
    if (Path(row) == path && (current.isEmpty() || current == kUnknownLength)) {
      Item(row)->setText(kLength, length);
      return;
    }
  }
}
