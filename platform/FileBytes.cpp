// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FileBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "platform/NativeFileName.h"

namespace FileBytes {

namespace {

// O_NONBLOCK: a pipe in the file's place must not hold the reading until someone writes to it.
std::optional<QByteArray> ReadOpened(int fd, qint64 maxBytes, bool ownOnly) {
  struct stat status {};
  const bool fits = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size <= maxBytes &&
                    (!ownOnly || status.st_uid == ::geteuid());
  std::optional<QByteArray> bytes;
  if (fits) {
    QByteArray buffer(qsizetype(status.st_size), Qt::Uninitialized);
    qsizetype filled = 0;
    ssize_t count = 0;
    while (filled < buffer.size() && (count = ::read(fd, buffer.data() + filled, buffer.size() - filled)) > 0)
      filled += count;
    if (count >= 0) bytes = buffer.left(filled);
  }
  ::close(fd);
  return bytes;
}

int OpenForReading(const QString& path, bool ownOnly) {
  const int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | (ownOnly ? O_NOFOLLOW : 0);
  return ::open(NativeFileName::ToBytes(path).constData(), flags);
}

std::optional<QByteArray> OpenAndRead(const QString& path, qint64 maxBytes, bool ownOnly) {
  const int fd = OpenForReading(path, ownOnly);
  if (fd < 0) return std::nullopt;
  return ReadOpened(fd, maxBytes, ownOnly);
}

bool IsRegularFile(int fd) {
  struct stat status {};
  return ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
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

std::optional<QByteArray> Read(const QString& path, qint64 maxBytes) {
  return OpenAndRead(path, maxBytes, false);
}

std::optional<QByteArray> Head(const QString& path, qint64 count) {
  QByteArray head;
  const bool read = ReadInPieces(path, count, [&head](QByteArrayView piece) {
    head += piece;
    return true;
  });
  return read ? std::optional(head) : std::nullopt;
}

bool ReadInPieces(const QString& path, qint64 maxBytes, const std::function<bool(QByteArrayView)>& piece) {
  constexpr qint64 kPieceBytes = 64 * 1024;
  const int fd = OpenForReading(path, false);
  if (fd < 0) return false;
  bool read = IsRegularFile(fd);
  QByteArray buffer(qsizetype(std::min(kPieceBytes, maxBytes)), Qt::Uninitialized);
  qint64 left = maxBytes;
  while (read && left > 0) {
    const ssize_t count = ::read(fd, buffer.data(), size_t(std::min<qint64>(buffer.size(), left)));
    read = count >= 0;
    if (count <= 0 || !piece(QByteArrayView(buffer.constData(), count))) break;
    left -= count;
  }
  ::close(fd);
  return read;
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
