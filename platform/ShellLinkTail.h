// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <optional>

// The extra data blocks that end a Windows shortcut (.lnk) file, read from its raw bytes.
namespace ShellLinkTail {

// A shortcut whose extra data holds a block that claims more bytes than the file has left (or too
// few to be a block) is refused whole by liblnk, while Windows still reads the sections before it.
// Gives the bytes up to that block followed by a terminal block; nothing when the extra data ends
// properly or the sections before it do not fit in the bytes.
std::optional<QByteArray> CutBeforeBrokenBlock(const QByteArray& bytes);

}  // namespace ShellLinkTail
