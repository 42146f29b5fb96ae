#include "playlist/PlaylistRows.h"

#include <QIcon>
#include <QTreeWidget>

#include "playback/PathText.h"

namespace {

enum Column { kFile = 0, kLength = 1, kFolder = 2 };
constexpr int kImageIndexRole = Qt::UserRole;

const QIcon& NowPlayingIcon() {
  static const QIcon icon(":/assets/clapperboard.svg");
  return icon;
}

}  // namespace

PlaylistRows::PlaylistRows(QTreeWidget* view) : view_(view) {}

QTreeWidgetItem* PlaylistRows::Item(int row) const { return view_->topLevelItem(row); }

int PlaylistRows::Count() const { return view_->topLevelItemCount(); }

QString PlaylistRows::Caption(int row) const { return Item(row)->text(kFile); }

QString PlaylistRows::Length(int row) const { return Item(row)->text(kLength); }

QString PlaylistRows::Path(int row) const { return Item(row)->text(kFolder); }

int PlaylistRows::ImageIndex(int row) const { return Item(row)->data(kFile, kImageIndexRole).toInt(); }

void PlaylistRows::SetImageIndex(int row, int index) {
  QTreeWidgetItem* item = Item(row);
  if (item->data(kFile, kImageIndexRole).toInt() == index) return;
  item->setData(kFile, kImageIndexRole, index);
  item->setIcon(kFile, index == kNowPlaying ? NowPlayingIcon() : QIcon());
}

void PlaylistRows::Append(const QString& path, int imageIndex) {
  auto* item = new QTreeWidgetItem({PathText::FileNamePart(path), kUnknownLength, path});
  item->setData(kFile, kImageIndexRole, kNoImage);
  view_->addTopLevelItem(item);
  SetImageIndex(Count() - 1, imageIndex);
}

void PlaylistRows::AppendNowPlaying(const QString& path) {
  ClearMarks();
  Append(path, kNowPlaying);
}

void PlaylistRows::ClearMarks() {
  for (int row = 0; row < Count(); ++row) SetImageIndex(row, kNoImage);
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

void PlaylistRows::Select(int row) { view_->setCurrentItem(Item(row)); }

int PlaylistRows::Selected() const {
  const QList<QTreeWidgetItem*> selected = view_->selectedItems();
  return selected.isEmpty() ? -1 : view_->indexOfTopLevelItem(selected.first());
}

void PlaylistRows::FillLength(const QString& path, const QString& length) {
  for (int row = 0; row < Count(); ++row) {
    const QString current = Length(row);
    if (Path(row) == path && (current.isEmpty() || current == kUnknownLength)) {
      Item(row)->setText(kLength, length);
      return;
    }
  }
}
