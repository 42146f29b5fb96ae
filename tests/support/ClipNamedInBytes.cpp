// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/ClipNamedInBytes.h"

#include <QUrl>
#include <filesystem>
#include <system_error>

#include "tests/support/TestMedia.h"

// Copies the clip through std::filesystem, which hands the name's raw bytes to the system where a
// QString would garble 0xFF 0xFE, and deletes the folder by the same route when the object goes.
ClipNamedInBytes::ClipNamedInBytes() {
  std::error_code error;
  copied_ = folder_.isValid() &&
            std::filesystem::copy_file(TestMedia::Path("clip.mp4").toStdString(),
                                       folder_.path().toStdString() + "/bad\xff\xfe.mp4", error);
}

ClipNamedInBytes::~ClipNamedInBytes() {
  std::error_code error;
  // Runs before folder_ is destroyed, so QTemporaryDir no longer meets the name; the error code
  // keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(folder_.path().toStdString(), error);
}

bool ClipNamedInBytes::IsValid() const { return copied_; }

QString ClipNamedInBytes::Folder() const { return folder_.path(); }

QString ClipNamedInBytes::Url() const {
  return "file://" + QString::fromLatin1(QUrl::toPercentEncoding(folder_.path(), "/")) + "/bad%FF%FE.mp4";
}
