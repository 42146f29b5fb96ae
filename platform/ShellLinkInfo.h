// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

// The LinkInfo section of a Windows shortcut (.lnk), where the target's local and network paths
// are, read from the file's raw bytes.
namespace ShellLinkInfo {

// liblnk copies the section's paths up to their closing zero without looking for the section's
// end: a path whose zero is missing, or an offset or size that points outside the section, makes
// it read past its buffer. True when the file has no LinkInfo, or one whose every part lies inside
// it, each path closed by its zero.
bool IsSound(const QByteArray& bytes);

}  // namespace ShellLinkInfo
