// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/LinkSafeMove.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>

namespace LinkSafeMove {

namespace {

// A folder held open, so that every step works on this very folder even if its name is swapped.
class OpenFolder {
 public:
  // O_NOFOLLOW: a link in the folder's own place is refused.
  explicit OpenFolder(const QString& path)
      : fd_(::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)),
        error_(fd_ < 0 ? errno : 0) {}
  ~OpenFolder() {
    if (fd_ >= 0) ::close(fd_);
  }
  OpenFolder(const OpenFolder&) = delete;
  OpenFolder& operator=(const OpenFolder&) = delete;

  int Fd() const { return fd_; }
  int Error() const { return error_; }  // of the opening
  bool IsOwnedByUser() const {
    struct stat status {};
    return fd_ >= 0 && ::fstat(fd_, &status) == 0 && status.st_uid == ::geteuid();
  }
  bool HoldsFile(const QByteArray& name) const {
    struct stat status {};
    return fd_ >= 0 && ::fstatat(fd_, name.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
           S_ISREG(status.st_mode);
  }

 private:
  int fd_;
  int error_;
};

bool IsLink(const QString& path) {
  struct stat status {};
  return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISLNK(status.st_mode);
}

}  // namespace

Outcome IntoFolder(const QString& sourceFolder, const QStringList& names, const QString& targetFolder) {
  using Failure = Outcome::Failure;
  const OpenFolder source(sourceFolder);
  QStringList present;
  for (const QString& name : names)
    if (source.HoldsFile(QFile::encodeName(name))) present << name;
  if (present.isEmpty()) return {};
  // An existing folder is checked below; what else stops the making shows when it is opened.
  const int madeError = ::mkdir(QFile::encodeName(targetFolder).constData(), 0777) == 0 ? 0 : errno;
  const OpenFolder target(targetFolder);
  if (target.Fd() < 0 && !IsLink(targetFolder))
    return {{}, Failure::FolderNotMade, madeError != EEXIST && madeError != 0 ? madeError : target.Error()};
  if (!target.IsOwnedByUser()) return {{}, Failure::FolderNotUsers, 0};
  Outcome outcome;
  for (const QString& name : present) {
    const QByteArray bytes = QFile::encodeName(name);
    if (::renameat(source.Fd(), bytes.constData(), target.Fd(), bytes.constData()) == 0) {
      outcome.moved << name;
    } else if (outcome.failure == Failure::None) {
      outcome.error = errno;
      outcome.failure = Failure::FileNotMoved;
    }
  }
  return outcome;
}

}  // namespace LinkSafeMove
