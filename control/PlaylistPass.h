// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Watches the run of files that end without ever playing. A looping list none of whose files
// plays would otherwise restart its failures without end, busy and with a black window.
class PlaylistPass {
 public:
  void UserStarted();  // a start by the user begins a new count
  // The engine's clock moved for the current file. Its playing event is no proof: libVLC raises it
  // for a text file as well, just before the end.
  void FileProgressed();
  void FileEnded();

  // True once the files that ended in a row without playing cover all rows: a whole pass, from
  // wherever it began, in which nothing played.
  bool FullPassWithoutPlaying(int rowCount) const;

 private:
  bool currentPlayed_ = false;
  int endsWithoutPlaying_ = 0;
};
