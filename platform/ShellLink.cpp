#include "platform/ShellLink.h"

// Debian ships liblnk's header without libbfio's, which it only needs for an API we do not use.
#include <liblnk/features.h>
#undef LIBLNK_HAVE_BFIO
#include <liblnk.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>
#include <vector>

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

QString ReadText(liblnk_file_t* file, SizeGetter sizeOf, TextGetter read) {
  size_t size = 0;
  if (Checked([&](liblnk_error_t** error) { return sizeOf(file, &size, error); }) != 1 || size == 0)
    return {};
  // One spare zero byte keeps the text terminated whatever liblnk writes.
  std::vector<uint8_t> text(size + 1);
  if (Checked([&](liblnk_error_t** error) { return read(file, text.data(), size, error); }) != 1)
    return {};
  return QString::fromUtf8(reinterpret_cast<const char*>(text.data()));
}

QString ExistingBesideLink(const QString& linkPath, const QString& relativePath) {
  if (relativePath.isEmpty()) return {};
  const QString unixRelative = QString(relativePath).replace(u'\\', u'/');
  const QString candidate =
      QDir::cleanPath(QFileInfo(linkPath).absoluteDir().filePath(unixRelative));
  return QFileInfo(candidate).isFile() ? candidate : QString();
}

}  // namespace

QString ShellLink::Resolve(const QString& linkPath) {
  // Directories and pipes would make liblnk fail or block.
  if (!QFileInfo(linkPath).isFile()) return {};
  const LinkHandle link = Open(linkPath);
  if (!link) return {};

  const QString relative = ReadText(link.get(), liblnk_file_get_utf8_relative_path_size,
                                    liblnk_file_get_utf8_relative_path);
  const QString besideLink = ExistingBesideLink(linkPath, relative);
  if (!besideLink.isEmpty()) return besideLink;

  const QString local = ReadText(link.get(), liblnk_file_get_utf8_local_path_size,
                                 liblnk_file_get_utf8_local_path);
  if (!local.isEmpty()) return local;
  return ReadText(link.get(), liblnk_file_get_utf8_network_path_size,
                  liblnk_file_get_utf8_network_path);
}
