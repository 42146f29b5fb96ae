// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>

#include "control/SyncDelays.h"
#include "platform/WriteResult.h"

// Where the user left files off, and the delays of their subtitles and sound then, kept in one file
// for the next run. A file is known by its absolute
// path, size and modification time, so a file changed since is not resumed. The file is read anew
// for every question, and every change is made to what it holds at that moment under a lock, so
// that several players share it and keep each other's changes. A failed write is logged and
// returned with its reason.
class ResumePositions {
 public:
  static constexpr qint64 kMarginMs = 30000;  // at either end of a file, nothing worth resuming
  static constexpr int kMaxFiles = 500;

  // Where a file was left off, with the delays of its subtitles and its sound then.
  struct Spot {
    qint64 positionMs = 0;
    SyncDelays delays;
  };

  explicit ResumePositions(const QString& storePath);

  // Where to go on with the file; nothing for a file not left off or changed since.
  std::optional<qint64> Find(const QString& path) const;
  std::optional<Spot> FindSpot(const QString& path) const;
  // The file was closed at this time: far enough from both ends, it is kept (as the newest entry),
  // otherwise forgotten.
  WriteResult Remember(const QString& path, qint64 timeMs, qint64 lengthMs, SyncDelays delays = {});
  WriteResult Forget(const QString& path);

 private:
  struct Entry {
    QString path;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    qint64 positionMs = 0;
    SyncDelays delays;
  };

  // Oldest first; a damaged store, or one that is not the user's, counts as empty.
  QList<Entry> Load() const;
  static QList<Entry> Parse(const std::optional<QByteArray>& bytes);
  static QByteArray Serialize(const QList<Entry>& entries);
  // Edits the entries the store holds now and writes them if the edit says it changed them.
  WriteResult Change(const std::function<bool(QList<Entry>& entries)>& edit) const;

  // The store as last read, and the file it was read from: a file written anew has a new inode.
  struct Reading {
    QByteArray stamp;
    QList<Entry> entries;
  };

  QString storePath_;
  mutable std::optional<Reading> lastRead_;
};
