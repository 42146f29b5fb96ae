// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractTableModel>
#include <QIcon>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

// Every file opened in this run, one row each: "Datei" (the name), "Länge" and "Ordner" (the
// full path), and the clapperboard on the row now playing. Name and path are also their cells'
// tooltips. Rows are appended, and removed only by the user.
class PlaylistModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum Column { kFile = 0, kLength = 1, kFolder = 2, kColumnCount };
  // The path as the program keeps it; the cells show it as text (NativeFileName).
  static constexpr int kPathRole = Qt::UserRole;
  static inline const QString kUnknownLength = "00:00:00";
  static constexpr QSize kPictureSize{16, 16};

  explicit PlaylistModel(QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

  int Count() const { return int(rows_.size()); }
  QString Caption(int row) const;
  QString Length(int row) const { return rows_.at(row).length; }
  QString Path(int row) const { return rows_.at(row).path; }
  bool IsNowPlaying(int row) const { return row == nowPlaying_; }
  // Names the row's entry for the run, wherever removals above it move the row; never 0.
  quint64 EntryId(int row) const { return rows_.at(row).entryId; }

  void Append(const QString& path) { Append(QStringList{path}); }
  // All in one insertion, however many.
  void Append(const QStringList& paths);
  // Every row loses the mark, then the path is appended as the row now playing.
  void AppendNowPlaying(const QString& path);
  // Marks end what a removed playing row left behind: a new file has its place in the list.
  void ClearMarks();
  void MarkOnly(int row);
  int FirstMarked() const { return nowPlaying_; }  // -1 when no row is marked
  // The row after the one now playing, also when that row was removed while its file plays on; Count()
  // after the last row; -1 when the file playing has no place in the list.
  int NextAfterNowPlaying() const;
  // The file playing goes on, and the row after it stays the next one.
  void Remove(int row);

  // Every row of this path whose length is still unknown gets it; a length once written stays.
  void FillLength(const QString& path, const QString& length);

 private:
  struct Row {
    QString path;
    QString length = kUnknownLength;
    quint64 entryId = 0;
  };

  QString CellText(const QModelIndex& index) const;
  void ShowMarkChanged(int row);

  QList<Row> rows_;
  // At most one row carries the mark: kept here, so that neither appending nor asking looks for it.
  int nowPlaying_ = -1;
  const QIcon markPicture_;
  // Rows without the mark carry an empty picture of the mark's size, so that all captions line up.
  const QIcon noPicture_;
  int nextAfterRemovedPlaying_ = -1;  // where the removed playing row's follower now stands
  quint64 lastEntryId_ = 0;
};
