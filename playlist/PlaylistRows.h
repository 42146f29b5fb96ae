// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QList>
#include <QSize>
#include <QString>

class QTreeWidget;
class QTreeWidgetItem;

// The playlist is nothing but the rows of the playlist window's list: caption = file name,
// "Länge", "Ordner" = the full path, and picture 0 on the row now playing. Rows are appended, and
// removed only by the user.
class PlaylistRows {
 public:
  static constexpr int kNowPlaying = 0;
  static constexpr int kNoImage = -1;
  static inline const QString kUnknownLength = "00:00:00";
  static constexpr QSize kPictureSize{16, 16};

  // A row's image index picks its picture from images; -1 and other missing indexes show none.
  PlaylistRows(QTreeWidget* view, const QList<QIcon>& images);

  int Count() const;
  QString Caption(int row) const;
  QString Length(int row) const;
  QString Path(int row) const;
  int ImageIndex(int row) const;
  void SetImageIndex(int row, int index);

  void Append(const QString& path, int imageIndex);
  // Every row loses the mark, then the path is appended as the row now playing.
  void AppendNowPlaying(const QString& path);
  // Marks end what a removed playing row left behind: a new file has its place in the list.
  void ClearMarks();
  void MarkOnly(int row);
  int FirstMarked() const;  // -1 when no row is marked
  // The row after the one now playing, also when that row was removed while its file plays on; Count()
  // after the last row; -1 when the file playing has no place in the list.
  int NextAfterNowPlaying() const;

  // The selected rows go; the file playing goes on, and the row after it stays the next one.
  void RemoveSelected();

  // Selects without scrolling: a row started at the end of a file must not move the list.
  void Select(int row);
  int Selected() const;  // -1 when none

  // The first row of this path whose length is still unknown gets it; one row per call.
  void FillLength(const QString& path, const QString& length);

 private:
  QTreeWidgetItem* Item(int row) const;
  void Remove(int row);

  QTreeWidget* view_;
  const QList<QIcon>& images_;
  // Rows without the mark carry an empty picture of the mark's size, so that all captions line up.
  const QIcon noImage_;
  int nextAfterRemovedPlaying_ = -1;  // where the removed playing row's follower now stands
};
