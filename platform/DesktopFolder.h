#pragma once

#include <QString>
#include <optional>

// The current user's desktop folder, as the XDG user directories name it (else "~/Desktop").
namespace DesktopFolder {

// Asked anew on every call; nothing when the system names no desktop folder that exists.
std::optional<QString> Path();

// The file's path in the folder, joined with exactly one separator.
QString FilePath(const QString& folder, const QString& fileName);

}  // namespace DesktopFolder
