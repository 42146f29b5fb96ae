// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Windows shortcut (.lnk) files that users carry over from Windows media folders.
namespace ShellLink {

// The file a shortcut points to. A relative target that exists beside the shortcut wins
// (cleaned absolute path), because the stored absolute Windows path rarely exists here;
// otherwise the first of the stored local and network paths, as written in the shortcut, that is
// a drive path ("C:\...") or a share path ("\\server\share\..."). A shortcut holds a file, so a
// URL, a device or any other stored text gives nothing. Empty when the file is not a readable
// shortcut or holds no such path. Extra data broken at the end of the file is left unread.
QString Resolve(const QString& linkPath);

}  // namespace ShellLink
