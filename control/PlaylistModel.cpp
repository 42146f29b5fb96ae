// SPDX-License-Identifier: GPL-3.0-or-later
#include "control/PlaylistModel.h"

#include <QPixmap>
#include <algorithm>

#include "platform/NativeFileName.h"
#include "playback/PathText.h"

namespace {

QIcon EmptyPicture(QSize size) {
  QPixmap picture(size);
  picture.fill(Qt::transparent);
  return QIcon(picture);
}

}  // namespace

PlaylistModel::PlaylistModel(QObject* parent)
    : QAbstractTableModel(parent),
      nowPlaying_(":/assets/clapperboard.svg"),
      noPicture_(EmptyPicture(kPictureSize)) {}

int PlaylistModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Count(); }

int PlaylistModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumnCount;
}

QVariant PlaylistModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= Count()) return {};
  const Row& row = rows_.at(index.row());
  if (role == kPathRole) return row.path;
  if (role == Qt::DecorationRole && index.column() == kFile) return row.nowPlaying ? nowPlaying_ : noPicture_;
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
  if (role == Qt::DecorationRole && section == kFile) return nowPlaying_;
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

void PlaylistModel::Append(const QString& path) {
  beginInsertRows({}, Count(), Count());
  rows_.append(Row{.path = path, .entryId = ++lastEntryId_});
  endInsertRows();
}

void PlaylistModel::AppendNowPlaying(const QString& path) {
  ClearMarks();
  Append(path);
  SetNowPlaying(Count() - 1, true);
}

void PlaylistModel::ClearMarks() {
  for (int row = 0; row < Count(); ++row) SetNowPlaying(row, false);
  nextAfterRemovedPlaying_ = -1;
}

void PlaylistModel::MarkOnly(int row) {
  ClearMarks();
  SetNowPlaying(row, true);
}

void PlaylistModel::SetNowPlaying(int row, bool nowPlaying) {
  if (rows_.at(row).nowPlaying == nowPlaying) return;
  rows_[row].nowPlaying = nowPlaying;
  if (nowPlaying) nextAfterRemovedPlaying_ = -1;
  const QModelIndex cell = index(row, kFile);
  emit dataChanged(cell, cell, {Qt::DecorationRole});
}

int PlaylistModel::FirstMarked() const {
  const auto marked =
      std::find_if(rows_.cbegin(), rows_.cend(), [](const Row& row) { return row.nowPlaying; });
  return marked == rows_.cend() ? -1 : int(marked - rows_.cbegin());
}

int PlaylistModel::NextAfterNowPlaying() const {
  const int marked = FirstMarked();
  return marked >= 0 ? marked + 1 : nextAfterRemovedPlaying_;
}

void PlaylistModel::Remove(int row) {
  if (rows_.at(row).nowPlaying) {
    nextAfterRemovedPlaying_ = row;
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
    if (entry.path != path || !(entry.length.isEmpty() || entry.length == kUnknownLength)) continue;
    entry.length = length;
    const QModelIndex cell = index(row, kLength);
    emit dataChanged(cell, cell, {Qt::DisplayRole});
  }
}
