// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// Writes minimal but well-formed Windows shortcut (.lnk) files as test fixtures.
namespace ShellLinkWriter {

// The sections of one shortcut; empty ones are left out.
struct Shortcut {
  QString localBasePath;     // LinkInfo local path, e.g. "C:\Filme\x.mkv" (Latin-1 only)
  QString networkShare;      // LinkInfo network share name, e.g. "\\server\Filme" (Latin-1 only)
  QString relativePath;      // Unicode relative path, e.g. "..\Filme\a.mkv"
  bool damagedTail = false;  // the last extra data block claims more bytes than the file holds
};

// The shortcut ends with a link tracker block, as Windows writes one into nearly every shortcut.
QByteArray Bytes(const Shortcut& shortcut);
void Write(const QString& file, const Shortcut& shortcut);
void Write(const QString& file, const QString& localBasePath, const QString& relativePath);

}  // namespace ShellLinkWriter
