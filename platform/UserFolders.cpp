// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/UserFolders.h"

#include <QtGlobal>

#include "platform/NativeFileName.h"

namespace UserFolders {

namespace {

// A relative path in the variable is invalid and ignored, as the XDG base directories say.
QString ProgramFolder(const char* variable, const QString& underHome) {
  QString base = NativeFileName::FromBytes(qgetenv(variable));
  if (!base.startsWith('/')) base = NativeFileName::FromBytes(qgetenv("HOME")) + '/' + underHome;
  return base + "/kinorama";
}

}  // namespace

QString Config() { return ProgramFolder("XDG_CONFIG_HOME", ".config"); }

QString State() { return ProgramFolder("XDG_STATE_HOME", ".local/state"); }

}  // namespace UserFolders
