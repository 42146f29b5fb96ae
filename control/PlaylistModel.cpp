// SPDX-License-Identifier: GPL-3.0-or-later
#include "control/PlaylistModel.h"

#include <QPixmap>
#include <utility>

#include "platform/NativeFileName.h"
#include "playback/PathText.h"

namespace {

// Holds the playlist as table rows and tracks which row is playing and which comes next. That
// state rests on nowPlaying_ and nextAfterRemovedPlaying_, of which at most one differs from -1:
// Remove trades the first for the second, and ClearMarks resets both before a new mark is set.
// Views learn of changes only through the insert and remove calls or dataChanged, so each change
// to rows or mark has to be announced.
QIcon EmptyPicture(QSize size) {
  QPixmap picture(size);
  picture.fill(Qt::transparent);
  return QIcon(picture);
}

}  // namespace

PlaylistModel::PlaylistModel(QObject* parent)
    : QAbstractTableModel(parent),
      markPicture_(":/assets/clapperboard.svg"),
      noPicture_(EmptyPicture(kPictureSize)) {}

// A table has no child rows, so a valid parent, meaning a cell, has to report 0.
int PlaylistModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Count(); }

int PlaylistModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumnCount;
}

QVariant PlaylistModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= Count()) return {};
  const Row& row = rows_.at(index.row());
  if (role == kPathRole) return row.path;
  if (role == Qt::DecorationRole && index.column() == kFile)
    return IsNowPlaying(index.row()) ? markPicture_ : noPicture_;
  if (role == Qt::DisplayRole) return CellText(index);
  // The window cuts long names in the middle; the tooltip holds them whole.
  if (role == Qt::ToolTipRole && index.column() != kLength) return CellText(index);
  return {};
}

QString PlaylistModel::CellText(const QModelIndex& index) const {
  switch (index.column()) {
    case kFile: return Caption(index.row());
    case kLength: return Length(index.row());
    case kFolder: return NativeFileName::Shown(Path(index.row()));
    default: return {};
  }
}

QVariant PlaylistModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal) return {};
  if (role == Qt::DecorationRole && section == kFile) return markPicture_;
  if (role != Qt::DisplayRole) return {};
  switch (section) {
    case kFile: return tr("Datei");
    case kLength: return tr("Länge");
    case kFolder: return tr("Ordner");
    default: return {};
  }
}

QString PlaylistModel::Caption(int row) const {
  return PathText::FileNamePart(NativeFileName::Shown(rows_.at(row).path));
}

void PlaylistModel::Append(const QStringList& paths) {
  if (paths.isEmpty()) return;
  // The last row is inclusive: 2 paths after 3 rows announce rows 3 to 4. An empty list would
  // announce a last row before the first, hence the early return.
  beginInsertRows({}, Count(), Count() + int(paths.size()) - 1);
  rows_.reserve(rows_.size() + paths.size());
  // The counter goes up before it is used, so the first id is 1, and removing a row does not free
  // its id.
  for (const QString& path : paths) rows_.append(Row{.path = path, .entryId = ++lastEntryId_});
  endInsertRows();
}

void PlaylistModel::AppendNowPlaying(const QString& path) {
  ClearMarks();
  Append(path);
  nowPlaying_ = Count() - 1;
  ShowMarkChanged(nowPlaying_);
}

void PlaylistModel::ClearMarks() {
  nextAfterRemovedPlaying_ = -1;
  if (nowPlaying_ < 0) return;
  // The mark is already gone when the signal goes out, so a view that asks for the picture at once
  // gets the empty one.
  ShowMarkChanged(std::exchange(nowPlaying_, -1));
}

void PlaylistModel::MarkOnly(int row) {
  if (row == nowPlaying_) return;
  ClearMarks();
  nowPlaying_ = row;
  ShowMarkChanged(row);
}

void PlaylistModel::ShowMarkChanged(int row) {
  const QModelIndex cell = index(row, kFile);
  emit dataChanged(cell, cell, {Qt::DecorationRole});
}

int PlaylistModel::NextAfterNowPlaying() const {
  return nowPlaying_ >= 0 ? nowPlaying_ + 1 : nextAfterRemovedPlaying_;
}

void PlaylistModel::Remove(int row) {
  // With row 2 playing, removing it leaves 2 as the next row, because the old row 3 moves up.
  // Removing row 0 after that makes it 1. Removing the next row itself changes nothing, as its
  // follower takes its place.
  if (row == nowPlaying_) {
    nextAfterRemovedPlaying_ = row;
    nowPlaying_ = -1;
  } else if (row < nowPlaying_) {
    --nowPlaying_;
  } else if (row < nextAfterRemovedPlaying_) {
    --nextAfterRemovedPlaying_;
  }
  beginRemoveRows({}, row, row);
  rows_.removeAt(row);
  endRemoveRows();
}

void PlaylistModel::FillLength(const QString& path, const QString& length) {
  for (int row = 0; row < Count(); ++row) {
    Row& entry = rows_[row];
    // The same path may stand in several rows, so the loop does not stop at the first match.
    if (entry.path != path || !(entry.length.isEmpty() || entry.length == kUnknownLength)) continue;
    entry.length = length;
    const QModelIndex cell = index(row, kLength);
    emit dataChanged(cell, cell, {Qt::DisplayRole});
  }
}
