// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QTemporaryDir>

// clip.mp4 copied into a folder of its own as "bad\xff\xfe.mp4", a name that is no UTF-8; the folder
// goes with the object (QTemporaryDir alone cannot remove a name Qt cannot spell).
class ClipNamedInBytes {
 public:
  ClipNamedInBytes();
  ~ClipNamedInBytes();

  bool IsValid() const;
  QString Folder() const;
  // The copy's file:// URL, its bytes percent-encoded.
  QString Url() const;

 private:
  QTemporaryDir folder_;
  bool copied_ = false;
};
