// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A private folder ".Kinorama-XXXXXX" for work in progress inside another folder, removed with this
// object. A lock held on it as long as it lives tells every other player that it is in use; the
// folder of a player that was killed holds no lock any more and is removed when the next scratch
// folder is made in the same place.
class ScratchFolder {
 public:
  explicit ScratchFolder(const QString& parentFolder);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // False when the folder could not be made; nothing is to be written then.
  bool IsValid() const;
  QString Path() const;

 private:
  void Lock();
  static void RemoveAbandoned(const QString& parentFolder);
  static void RemoveIfAbandoned(int parentFd, const QByteArray& name);

  QTemporaryDir folder_;
  int lockFd_ = -1;
};
