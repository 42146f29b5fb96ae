#pragma once

#include <QString>

// Writes minimal but well-formed Windows shortcut (.lnk) files as test fixtures.
namespace ShellLinkWriter {

// localBasePath (e.g. "C:\Filme\x.mkv", Latin-1 only) becomes the LinkInfo local path and
// relativePath (e.g. "..\Filme\a.mkv") the Unicode relative path; empty ones are left out.
void Write(const QString& file, const QString& localBasePath, const QString& relativePath);

}  // namespace ShellLinkWriter
