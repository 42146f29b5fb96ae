// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ShellLink.h"

// Debian ships liblnk's header without libbfio's, which it only needs for an API we do not use.
#include <liblnk/features.h>
#undef LIBLNK_HAVE_BFIO
#include <liblnk.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <memory>
#include <vector>

#include "platform/ShellLinkInfo.h"
#include "platform/ShellLinkTail.h"

namespace {

using SizeGetter = int (*)(liblnk_file_t*, size_t*, liblnk_error_t**);
using TextGetter = int (*)(liblnk_file_t*, uint8_t*, size_t, liblnk_error_t**);

// Failures only matter through the return value; the error object just has to be released.
template <typename Call>
int Checked(Call call) {
  liblnk_error_t* error = nullptr;
  const int result = call(&error);
  if (error != nullptr) liblnk_error_free(&error);
  return result;
}

void CloseAndFree(liblnk_file_t* file) {
  Checked([&](liblnk_error_t** error) { return liblnk_file_close(file, error); });
  Checked([&](liblnk_error_t** error) { return liblnk_file_free(&file, error); });
}

using LinkHandle = std::unique_ptr<liblnk_file_t, decltype(&CloseAndFree)>;

LinkHandle Open(const QString& linkPath) {
  liblnk_file_t* file = nullptr;
  if (Checked([&](liblnk_error_t** error) { return liblnk_file_initialize(&file, error); }) != 1)
    return {nullptr, CloseAndFree};
  const QByteArray name = QFile::encodeName(linkPath);
  if (Checked([&](liblnk_error_t** error) {
        return liblnk_file_open(file, name.constData(), LIBLNK_OPEN_READ, error);
      }) != 1) {
    Checked([&](liblnk_error_t** error) { return liblnk_file_free(&file, error); });
    return {nullptr, CloseAndFree};
  }
  return {file, CloseAndFree};
}

// Real shortcuts are a few kilobytes; a large file under that name is not read into memory.
constexpr qint64 LargestShortcut = 1 << 20;

// liblnk opens only named files, so the mended bytes go to a private temporary copy, which has to
// outlive the handle.
LinkHandle OpenMendedCopy(const QString& linkPath, QTemporaryFile& copy) {
  QFile link(linkPath);
  if (link.size() > LargestShortcut || !link.open(QIODevice::ReadOnly)) return {nullptr, CloseAndFree};
  const std::optional<QByteArray> mended = ShellLinkTail::CutBeforeBrokenBlock(link.readAll());
  if (!mended || !copy.open() || copy.write(*mended) != mended->size() || !copy.flush())
    return {nullptr, CloseAndFree};
  return Open(copy.fileName());
}

QString ReadText(liblnk_file_t* file, SizeGetter sizeOf, TextGetter read) {
  size_t size = 0;
  if (Checked([&](liblnk_error_t** error) { return sizeOf(file, &size, error); }) != 1 || size == 0)
    return {};
  // One spare zero byte keeps the text terminated whatever liblnk writes.
  std::vector<uint8_t> text(size + 1);
  if (Checked([&](liblnk_error_t** error) { return read(file, text.data(), size, error); }) != 1) return {};
  return QString::fromUtf8(reinterpret_cast<const char*>(text.data()));
}

// Windows stores a target as "C:\..." or "\\server\share\...". A colon anywhere else (a URL,
// "dvd:", an alternate data stream) or a device namespace ("\\.\", "\\?\") names no file to play.
bool IsWindowsFilePath(const QString& path) {
  static const QRegularExpression pattern(R"(^([A-Za-z]:\\|\\\\(?![.?]\\)[^\\:]+\\)[^:]*$)");
  return pattern.match(path).hasMatch();
}

// No root, no drive and no scheme: the path is taken from the link's folder, never from elsewhere.
bool IsRelativePath(const QString& path) {
  return !path.isEmpty() && !path.startsWith(u'\\') && !path.startsWith(u'/') && !path.contains(u':');
}

QString ExistingBesideLink(const QString& linkPath, const QString& relativePath) {
  if (!IsRelativePath(relativePath)) return {};
  const QString unixRelative = QString(relativePath).replace(u'\\', u'/');
  const QString candidate = QDir::cleanPath(QFileInfo(linkPath).absoluteDir().filePath(unixRelative));
  return QFileInfo(candidate).isFile() ? candidate : QString();
}

bool HasSoundLinkInfo(const QString& linkPath) {
  QFile link(linkPath);
  return link.size() <= LargestShortcut && link.open(QIODevice::ReadOnly) &&
         ShellLinkInfo::IsSound(link.readAll());
}

QString TargetOf(liblnk_file_t* link, const QString& linkPath) {
  const QString relative =
      ReadText(link, liblnk_file_get_utf8_relative_path_size, liblnk_file_get_utf8_relative_path);
  const QString besideLink = ExistingBesideLink(linkPath, relative);
  if (!besideLink.isEmpty()) return besideLink;

  const QString local = ReadText(link, liblnk_file_get_utf8_local_path_size, liblnk_file_get_utf8_local_path);
  if (IsWindowsFilePath(local)) return local;
  const QString network =
      ReadText(link, liblnk_file_get_utf8_network_path_size, liblnk_file_get_utf8_network_path);
  return IsWindowsFilePath(network) ? network : QString();
}

}  // namespace

QString ShellLink::Resolve(const QString& linkPath) {
  // Directories and pipes would make liblnk fail or block.
  if (!QFileInfo(linkPath).isFile() || !HasSoundLinkInfo(linkPath)) return {};
  QTemporaryFile mendedCopy;
  LinkHandle link = Open(linkPath);
  if (!link) link = OpenMendedCopy(linkPath, mendedCopy);
  return link ? TargetOf(link.get(), linkPath) : QString();
}
