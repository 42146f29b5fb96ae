#pragma once

#include <QString>

// Windows shortcut (.lnk) files that users carry over from Windows media folders.
namespace ShellLink {

// The file a shortcut points to. A relative target that exists beside the shortcut wins
// (cleaned absolute path), because the stored absolute Windows path rarely exists here;
// otherwise the stored local path, else the network path, as written in the shortcut.
// Empty when the file is not a readable shortcut or holds no path.
QString Resolve(const QString& linkPath);

}  // namespace ShellLink
