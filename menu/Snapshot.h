// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

#include "playback/EngineBackend.h"

// The picture the engine shows, saved as a JPEG: "Kinorama.jpg" in the folder, or the first free
// one of "Kinorama (2).jpg", "Kinorama (3).jpg" …, so that no earlier snapshot is ever replaced.
namespace Snapshot {

struct Outcome {
  enum class Failure {
    None,
    NoFolder,           // no folder to save into
    NoPicture,          // nothing plays, or what plays shows no picture
    FolderNotWritable,  // the folder takes no file of this program
    NotMoved,           // the finished picture could not take its name; error says why
  };
  Failure failure = Failure::None;
  int error = 0;  // the system's error number, for NotMoved
  QString path;   // the file written, when saved
};

// Nothing is written when the folder is missing. Meant for a worker thread: the picture is waited
// for, read back and encoded.
Outcome SaveAsJpeg(const EngineBackend::PictureWriter& writePicture, const std::optional<QString>& folder);

// What the user reads about it: the file written, or why none was.
QString Notice(const Outcome& outcome);

}  // namespace Snapshot
