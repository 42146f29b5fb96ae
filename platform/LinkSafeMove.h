// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// Finished files moved into a folder that others may be able to write into. A rename replaces a
// link planted under the file's name instead of writing through it, as opening the name would.
namespace LinkSafeMove {

struct Outcome {
  enum class Failure {
    None,
    FolderNotMade,   // the target folder could not be made or opened
    FolderNotUsers,  // the target is a symbolic link, or not the user's own folder
    FileNotMoved,    // a file could not be renamed into the target
  };
  QStringList moved;                // in the order named
  Failure failure = Failure::None;  // the first one
  int error = 0;                    // the system's error number of that failure, where it has one
};

// Moves those of the named files that exist in the source folder into the target folder under
// the same names. The target folder is created (its parent must exist) only when there is a file
// to move. Nothing is moved when the target is a symbolic link or not owned by the user; one file
// that cannot be moved keeps none of the others back.
Outcome IntoFolder(const QString& sourceFolder, const QStringList& names, const QString& targetFolder);

}  // namespace LinkSafeMove
