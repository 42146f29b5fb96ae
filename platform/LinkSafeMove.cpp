// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/LinkSafeMove.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

namespace LinkSafeMove {

namespace {

// A folder held open, so that every step works on this very folder even if its name is swapped.
class OpenFolder {
 public:
  // O_NOFOLLOW: a link in the folder's own place is refused.
  explicit OpenFolder(const QString& path)
      : fd_(::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)) {}
  ~OpenFolder() {
    if (fd_ >= 0) ::close(fd_);
  }
  OpenFolder(const OpenFolder&) = delete;
  OpenFolder& operator=(const OpenFolder&) = delete;

  int Fd() const { return fd_; }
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
};

}  // namespace

void IntoFolder(const QString& sourceFolder, const QStringList& names, const QString& targetFolder) {
  const OpenFolder source(sourceFolder);
  QList<QByteArray> present;
  for (const QString& name : names)
    if (source.HoldsFile(QFile::encodeName(name))) present << QFile::encodeName(name);
  if (present.isEmpty()) return;
  ::mkdir(QFile::encodeName(targetFolder).constData(), 0777);  // an existing one is checked below
  const OpenFolder target(targetFolder);
  if (!target.IsOwnedByUser()) return;
  for (const QByteArray& name : present)
    ::renameat(source.Fd(), name.constData(), target.Fd(), name.constData());
}

}  // namespace LinkSafeMove
