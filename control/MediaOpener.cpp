// SPDX-License-Identifier: GPL-3.0-or-later
#include "control/MediaOpener.h"

#include <algorithm>

#include "control/PlaylistFileReader.h"
#include "platform/ShellLink.h"
#include "playback/MediaFiles.h"
#include "playback/PathText.h"

namespace {

// Adds one list's entries to what is opened so far: cut stays set once any list was cut, and
// listed counts only files that came from lists.
void TakeList(const QString& path, MediaOpener::Files& opened) {
  const PlaylistFileReader::Entries entries = PlaylistFileReader::Read(path);
  opened.files += entries.files;
  opened.skipped += entries.skipped;
  opened.cut = opened.cut || entries.cut;
  opened.listed += int(entries.files.size());
}

}  // namespace

// One thread: requests are read one after the other, so their answers keep the order asked.
MediaOpener::MediaOpener(QObject* parent) : QObject(parent) { worker_.setMaxThreadCount(1); }

// What is queued is dropped; an answer on its way dies with this object, its events removed.
MediaOpener::~MediaOpener() {
  // Cleared before the wait, so that only the request already running holds up the destructor.
  worker_.clear();
  worker_.waitForDone();
}

void MediaOpener::Open(const QStringList& paths, Folders folders, Answer answer) {
  // A plain file is queued too while an earlier request is pending, or its answer would overtake
  // that one. Otherwise the answer is called before Open returns.
  if (pending_ == 0 && !NeedsReading(paths, folders)) return answer(Expand(paths, folders));
  ++pending_;
  worker_.start([this, paths, folders, answer = std::move(answer)] {
    QMetaObject::invokeMethod(
        this,
        [this, opened = Expand(paths, folders), answer] {
          // Lowered before the answer, so that an Open made from inside it can be answered at once
          // if nothing else is pending.
          --pending_;
          answer(opened);
        },
        Qt::QueuedConnection);
  });
}

MediaOpener::Files MediaOpener::Expand(const QStringList& paths, Folders folders) {
  Files opened;
  for (const QString& path : paths) {
    if (folders == Folders::AsTheirMediaFiles && PathText::IsFolder(path)) {
      opened.files += MediaFiles::InFolder(path);
    } else if (PlaylistFileReader::IsPlaylistFile(path)) {
      TakeList(path, opened);
    } else {
      // A shortcut's target is added as it is, even if it is a folder or a list.
      opened.files.append(PathText::IsShortcut(path) ? ShellLink::Resolve(path) : path);
    }
  }
  return opened;
}

// Has to cover the branches of Expand that read a folder or a list; one left out would run on the
// caller's thread.
bool MediaOpener::NeedsReading(const QStringList& paths, Folders folders) {
  return std::any_of(paths.cbegin(), paths.cend(), [folders](const QString& path) {
    return PlaylistFileReader::IsPlaylistFile(path) ||
           (folders == Folders::AsTheirMediaFiles && PathText::IsFolder(path));
  });
}
