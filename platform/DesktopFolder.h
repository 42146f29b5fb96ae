// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

// The current user's desktop folder, as the XDG user directories name it (else "~/Desktop").
namespace DesktopFolder {

// Asked anew on every call; nothing when the system names no desktop folder that exists.
std::optional<QString> Path();

}  // namespace DesktopFolder
