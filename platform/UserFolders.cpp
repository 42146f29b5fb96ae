// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/UserFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <QtGlobal>
#include <vector>

#include "platform/NativeFileName.h"

namespace UserFolders {

namespace {

// The user database's home folder, as GLib takes it where HOME is not set (a service started with
// an empty environment, say); empty when the database has none.
QByteArray HomeOfUser() {
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? size_t(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir)
    return {};
  return found->pw_dir;
}

QString Home() {
  const QByteArray home = qgetenv("HOME");
  return NativeFileName::FromBytes(home.startsWith('/') ? home : HomeOfUser());
}

// A relative path in the variable is invalid and ignored, as the XDG base directories say.
QString ProgramFolder(const char* variable, const QString& underHome) {
  QString base = NativeFileName::FromBytes(qgetenv(variable));
  if (!base.startsWith('/')) base = Home() + '/' + underHome;
  return base + "/kinorama";
}

}  // namespace

QString Config() { return ProgramFolder("XDG_CONFIG_HOME", ".config"); }

QString State() { return ProgramFolder("XDG_STATE_HOME", ".local/state"); }

}  // namespace UserFolders
