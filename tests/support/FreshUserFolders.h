// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFile>
#include <QTemporaryDir>

// Config and state folders of their own for every player started from now on (XDG_CONFIG_HOME,
// XDG_STATE_HOME), as on a first run; they go with the object. Header only: every test program
// gets its first ones before main.
class FreshUserFolders {
 public:
  FreshUserFolders() {
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(ConfigFolder()));
    qputenv("XDG_STATE_HOME", QFile::encodeName(root_.filePath("state")));
  }

  bool IsValid() const { return root_.isValid(); }
  QString ConfigFolder() const { return root_.filePath("config"); }
  QString FilePath(const QString& name) const { return root_.filePath(name); }

 private:
  QTemporaryDir root_;
};
