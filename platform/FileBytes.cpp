// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FileBytes.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <ctime>
#include <filesystem>

#include "platform/FileLock.h"
#include "platform/NativeFileName.h"

namespace FileBytes {

namespace {

// A descriptor of the regular file by that name, its status filled in; -1 for anything else.
// O_NONBLOCK: a pipe in the file's place must not hold the reading until someone writes to it.
int OpenRegularDescriptor(const QString& path, int extraFlags, struct stat& status) {
  const int fd =
      ::open(NativeFileName::ToBytes(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | extraFlags);
  if (fd < 0) return -1;
  // The opened descriptor is examined, not the path, so the file checked is the very file read
  // later, even if the name changes hands in between.
  if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) return fd;
  ::close(fd);
  return -1;
}

std::optional<QByteArray> ReadOpened(int fd, const struct stat& status) {
  QByteArray buffer(qsizetype(status.st_size), Qt::Uninitialized);
  qsizetype filled = 0;
  ssize_t count = 0;
  // A read may deliver less than asked, so it repeats until the size seen at opening is reached or
  // the file ends early. Bytes appended since then are not read; an empty file skips the loop and
  // gives an empty array.
  while (filled < buffer.size() && (count = ::read(fd, buffer.data() + filled, buffer.size() - filled)) > 0)
    filled += count;
  // After a read error the part already read is dropped, so nobody takes it for the whole file.
  if (count < 0) return std::nullopt;
  return buffer.left(filled);
}

std::optional<QByteArray> OpenAndRead(const QString& path, qint64 maxBytes, bool ownOnly) {
  struct stat status {};
  // O_NOFOLLOW refuses a link only as the last part of the path; links among the folders above are
  // still followed.
  const int fd = OpenRegularDescriptor(path, ownOnly ? O_NOFOLLOW : 0, status);
  if (fd < 0) return std::nullopt;
  std::optional<QByteArray> bytes;
  // A file over the limit gives nothing rather than its beginning; Head is there for the beginning
  // alone.
  if (status.st_size <= maxBytes && (!ownOnly || status.st_uid == ::geteuid()))
    bytes = ReadOpened(fd, status);
  ::close(fd);
  return bytes;
}

// mkostemp's suffix: six letters or digits in place of the X's.
const QByteArray kTemporarySuffix = ".XXXXXX";
constexpr int kLockWaitMs = 2000;

// 0 when all is written and on the disk; the system's error number otherwise.
int WriteAll(int fd, const QByteArray& bytes) {
  qsizetype written = 0;
  while (written < bytes.size()) {
    const ssize_t count = ::write(fd, bytes.constData() + written, bytes.size() - written);
    // An interrupted write has written nothing and is simply repeated; every other error ends the
    // work.
    if (count < 0 && errno != EINTR) return errno;
    if (count > 0) written += count;
  }
  // WriteAtomically renames only after this has succeeded, so the target's name does not pass to
  // contents that may not have reached the disk.
  return ::fsync(fd) == 0 ? 0 : errno;
}

// Missing folders further up get the default permissions, the last one is for the user alone. A
// folder that exists keeps its mode. Errors are not reported here: they show when a file is to be
// created in the folder.
void CreateFolderOf(const QByteArray& file) {
  const std::filesystem::path folder = std::filesystem::path(file.toStdString()).parent_path();
  std::error_code ignored;
  std::filesystem::create_directories(folder.parent_path(), ignored);
  ::mkdir(folder.c_str(), 0700);
}

bool IsTemporaryName(const QByteArray& name, const QByteArray& targetName) {
  // The place after the name and its dot. For "a.ini" it is 6, and "a.ini.Ab12Cd" fits with 5 + 7
  // = 12 characters, the last six being letters or digits.
  const qsizetype stem = targetName.size() + 1;
  return name.size() == targetName.size() + kTemporarySuffix.size() && name.startsWith(targetName + '.') &&
         std::all_of(name.cbegin() + stem, name.cend(), [](char c) {
           return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
         });
}

// Only the user's own regular files by the target's temporary name, untouched for a while: a write
// on its way touches its file within moments.
void RemoveLeftBehindTemporaries(const QByteArray& target) {
  const std::filesystem::path targetPath = target.toStdString();
  const QByteArray targetName = QByteArray::fromStdString(targetPath.filename().string());
  DIR* folder = ::opendir(targetPath.parent_path().c_str());
  if (!folder) return;
  const time_t leftBehindBefore = ::time(nullptr) - kLeftBehindAfterSeconds;
  while (const dirent* entry = ::readdir(folder)) {
    const QByteArray name(entry->d_name);
    struct stat status {};
    // A link is examined itself, not what it points to, and so fails the test for a regular file
    // below.
    if (!IsTemporaryName(name, targetName) ||
        ::fstatat(::dirfd(folder), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0)
      continue;
    if (S_ISREG(status.st_mode) && status.st_uid == ::geteuid() && status.st_mtime < leftBehindBefore)
      ::unlinkat(::dirfd(folder), entry->d_name, 0);
  }
  ::closedir(folder);
}

}  // namespace

bool OpenRegular(QFile& file, const QString& path) {
  struct stat status {};
  const int fd = OpenRegularDescriptor(path, 0, status);
  if (fd < 0) return false;
  // From here the QFile owns the descriptor and closes it; only when opening fails is it closed
  // here.
  if (file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) return true;
  ::close(fd);
  return false;
}

std::optional<QByteArray> Read(const QString& path, qint64 maxBytes) {
  return OpenAndRead(path, maxBytes, false);
}

// A file shorter than count is returned whole, and a read error gives nothing, even after some
// pieces have arrived.
std::optional<QByteArray> Head(const QString& path, qint64 count) {
  QByteArray head;
  const bool read = ReadInPieces(path, count, [&head](QByteArrayView piece) {
    head += piece;
    return true;
  });
  return read ? std::optional(head) : std::nullopt;
}

// The view handed to piece is valid only during that call, as the next read reuses the buffer.
// Returning false ends the reading early and still counts as success. After false from this
// function, some pieces may already have been handed over.
bool ReadInPieces(const QString& path, qint64 maxBytes, const std::function<bool(QByteArrayView)>& piece) {
  constexpr qint64 kPieceBytes = 64 * 1024;
  struct stat status {};
  const int fd = OpenRegularDescriptor(path, 0, status);
  if (fd < 0) return false;
  bool read = true;
  QByteArray buffer(qsizetype(std::min(kPieceBytes, maxBytes)), Qt::Uninitialized);
  qint64 left = maxBytes;
  while (left > 0) {
    // With maxBytes at 100000 the first read asks for at most 65536 bytes; if it gets them all,
    // the second asks for at most 34464.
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

WriteResult WriteAtomically(const QString& path, const QByteArray& bytes) {
  using Step = WriteResult::Step;
  const QByteArray target = NativeFileName::ToBytes(path);
  CreateFolderOf(target);
  RemoveLeftBehindTemporaries(target);
  // The temporary lies in the target's own folder because rename cannot cross file systems.
  // mkostemp writes the chosen name back into this array, which the rename and the unlink then
  // use.
  QByteArray temporary = target + kTemporarySuffix;
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return WriteResult::Failed(Step::CreatingTemporary, errno);
  const int writeError = WriteAll(fd, bytes);
  ::close(fd);
  // The rename swaps the file in one step, so readers see the old contents or the new, never a
  // mixture. A link by the target's name is itself replaced.
  if (writeError == 0 && ::rename(temporary.constData(), target.constData()) == 0) return {};
  // The error is recorded before the unlink, which could overwrite errno.
  const WriteResult failed = writeError != 0 ? WriteResult::Failed(Step::Writing, writeError)
                                             : WriteResult::Failed(Step::Renaming, errno);
  ::unlink(temporary.constData());
  return failed;
}

WriteResult Update(const QString& path, qint64 maxBytes, const Change& change) {
  const QByteArray target = NativeFileName::ToBytes(path);
  CreateFolderOf(target);
  // The lock has a file of its own, since WriteAtomically puts a new file in the target's place
  // and a lock on the old one would no longer guard the name. The folder must exist before this.
  const FileLock lock(target + ".lock", kLockWaitMs);
  if (!lock.IsHeld()) return WriteResult::Failed(WriteResult::Step::Locking, lock.Error());
  // Reading happens under the lock, so that no other Update changes the file between reading and
  // writing. The change receives nothing when the file is missing, too large, a link or another
  // user's; when it returns nothing, the file stays as it is.
  const std::optional<QByteArray> changed = change(ReadOwn(path, maxBytes));
  return changed ? WriteAtomically(path, *changed) : WriteResult();
}

}  // namespace FileBytes
