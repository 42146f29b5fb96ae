// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FileBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <filesystem>

#include "platform/NativeFileName.h"

namespace FileBytes {

namespace {

// A descriptor of the regular file by that name, its status filled in; -1 for anything else.
// O_NONBLOCK: a pipe in the file's place must not hold the reading until someone writes to it.
int OpenRegularDescriptor(const QString& path, int extraFlags, struct stat& status) {
  const int fd =
      ::open(NativeFileName::ToBytes(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | extraFlags);
  if (fd < 0) return -1;
  if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) return fd;
  ::close(fd);
  return -1;
}

std::optional<QByteArray> ReadOpened(int fd, const struct stat& status) {
  QByteArray buffer(qsizetype(status.st_size), Qt::Uninitialized);
  qsizetype filled = 0;
  ssize_t count = 0;
  while (filled < buffer.size() && (count = ::read(fd, buffer.data() + filled, buffer.size() - filled)) > 0)
    filled += count;
  if (count < 0) return std::nullopt;
  return buffer.left(filled);
}

std::optional<QByteArray> OpenAndRead(const QString& path, qint64 maxBytes, bool ownOnly) {
  struct stat status {};
  const int fd = OpenRegularDescriptor(path, ownOnly ? O_NOFOLLOW : 0, status);
  if (fd < 0) return std::nullopt;
  std::optional<QByteArray> bytes;
  if (status.st_size <= maxBytes && (!ownOnly || status.st_uid == ::geteuid()))
    bytes = ReadOpened(fd, status);
  ::close(fd);
  return bytes;
}

bool WriteAll(int fd, const QByteArray& bytes) {
  qsizetype written = 0;
  while (written < bytes.size()) {
    const ssize_t count = ::write(fd, bytes.constData() + written, bytes.size() - written);
    if (count < 0) return false;
    written += count;
  }
  return ::fsync(fd) == 0;
}

void CreateFolderOf(const QByteArray& file) {
  const std::filesystem::path folder = std::filesystem::path(file.toStdString()).parent_path();
  std::error_code ignored;
  std::filesystem::create_directories(folder.parent_path(), ignored);
  ::mkdir(folder.c_str(), 0700);
}

}  // namespace

bool OpenRegular(QFile& file, const QString& path) {
  struct stat status {};
  const int fd = OpenRegularDescriptor(path, 0, status);
  if (fd < 0) return false;
  if (file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) return true;
  ::close(fd);
  return false;
}

std::optional<QByteArray> Read(const QString& path, qint64 maxBytes) {
  return OpenAndRead(path, maxBytes, false);
}

std::optional<QByteArray> ReadOwn(const QString& path, qint64 maxBytes) {
  return OpenAndRead(path, maxBytes, true);
}

bool WriteAtomically(const QString& path, const QByteArray& bytes) {
  const QByteArray target = NativeFileName::ToBytes(path);
  CreateFolderOf(target);
  QByteArray temporary = target + ".XXXXXX";
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return false;
  const bool written = WriteAll(fd, bytes);
  ::close(fd);
  if (written && ::rename(temporary.constData(), target.constData()) == 0) return true;
  ::unlink(temporary.constData());
  return false;
}

}  // namespace FileBytes
