// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// A finished file given a name of its own in a folder: "stem.suffix" while free, else
// "stem (2).suffix", "stem (3).suffix" … Each name is taken by a rename that fails where anything
// stands under it, so a file that appears under a name at the same moment is never replaced.
namespace NoReplaceMove {

struct Outcome {
  QString path;   // where the file is now; empty on failure
  int error = 0;  // the system's error number of a failure
};

Outcome ToFirstFreeName(const QString& file, const QString& folder, const QString& stem,
                        const QString& suffix);

}  // namespace NoReplaceMove
