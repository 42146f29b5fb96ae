// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/NoReplaceMove.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <cstdio>

namespace NoReplaceMove {

namespace {

// Far more than anyone keeps; past it the folder is taken for full of them.
constexpr int kLastNumber = 9999;

// 0 when moved, else the error number; EEXIST when the name is taken.
int MoveWithoutReplacing(const QByteArray& from, const QByteArray& to) {
  if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return errno;
  // A file system without that kind of rename: a new hard link is just as exclusive.
  if (::link(from.constData(), to.constData()) != 0) return errno;
  ::unlink(from.constData());
  return 0;
}

QString NumberedName(const QString& stem, const QString& suffix, int number) {
  return number == 1 ? stem + suffix : QString("%1 (%2)%3").arg(stem, QString::number(number), suffix);
}

}  // namespace

Outcome ToFirstFreeName(const QString& file, const QString& folder, const QString& stem,
                        const QString& suffix) {
  const QByteArray from = QFile::encodeName(file);
  for (int number = 1; number <= kLastNumber; ++number) {
    const QString target = folder + "/" + NumberedName(stem, suffix, number);
    const int error = MoveWithoutReplacing(from, QFile::encodeName(target));
    if (error == 0) return {target, 0};
    if (error != EEXIST) return {{}, error};
  }
  return {{}, EEXIST};
}

}  // namespace NoReplaceMove
