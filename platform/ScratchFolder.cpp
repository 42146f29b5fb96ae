// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ScratchFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>

namespace {

const QString kNamePrefix = ".Kinorama-";
// The lock file is made under another name and renamed once it is held, so that a folder whose
// player runs never shows an unheld lock.
const QString kLockName = ".in-use";
const QString kNewLockName = ".in-use.new";

// Files only: the tools write nothing else, and a folder found in there is left with its parent.
void RemoveFilesIn(int folder) {
  DIR* entries = ::fdopendir(::fcntl(folder, F_DUPFD_CLOEXEC, 0));
  if (!entries) return;
  while (const dirent* entry = ::readdir(entries)) ::unlinkat(folder, entry->d_name, 0);
  ::closedir(entries);
}

}  // namespace

ScratchFolder::ScratchFolder(const QString& parentFolder)
    : folder_(parentFolder + "/" + kNamePrefix + "XXXXXX") {
  if (!folder_.isValid()) return;
  Lock();
  RemoveAbandoned(parentFolder);
}

ScratchFolder::~ScratchFolder() {
  folder_.remove();  // before the lock goes, so that no other player takes the folder meanwhile
  if (lockFd_ >= 0) ::close(lockFd_);
}

bool ScratchFolder::IsValid() const { return folder_.isValid(); }

QString ScratchFolder::Path() const { return folder_.path(); }

// Where the file system has no locks, the folder shows none and is never taken for abandoned.
void ScratchFolder::Lock() {
  const QByteArray newLock = QFile::encodeName(folder_.filePath(kNewLockName));
  lockFd_ = ::open(newLock.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (lockFd_ >= 0 && ::flock(lockFd_, LOCK_EX | LOCK_NB) == 0)
    ::rename(newLock.constData(), QFile::encodeName(folder_.filePath(kLockName)).constData());
}

// This player's own folder is locked through another open file, so it is not taken either.
void ScratchFolder::RemoveAbandoned(const QString& parentFolder) {
  static const QRegularExpression ownName("^" + QRegularExpression::escape(kNamePrefix) + "[A-Za-z0-9]{6}$");
  const int parent = ::open(QFile::encodeName(parentFolder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (parent < 0) return;
  const auto closeParent = qScopeGuard([parent] { ::close(parent); });
  const QDir::Filters folders = QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot;
  for (const QString& name : QDir(parentFolder).entryList({kNamePrefix + "*"}, folders))
    if (ownName.match(name).hasMatch()) RemoveIfAbandoned(parent, QFile::encodeName(name));
}

// Works on the folder held open, never through a link in its place, and only on the user's own.
void ScratchFolder::RemoveIfAbandoned(int parentFd, const QByteArray& name) {
  const int folder = ::openat(parentFd, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (folder < 0) return;
  const auto closeFolder = qScopeGuard([folder] { ::close(folder); });
  struct stat status {};
  if (::fstat(folder, &status) != 0 || status.st_uid != ::geteuid()) return;
  const int lock =
      ::openat(folder, QFile::encodeName(kLockName).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (lock < 0) return;  // not a player's, or still being made
  const auto closeLock = qScopeGuard([lock] { ::close(lock); });
  if (::flock(lock, LOCK_EX | LOCK_NB) != 0) return;  // its player runs
  RemoveFilesIn(folder);
  ::unlinkat(parentFd, name.constData(), AT_REMOVEDIR);
}
