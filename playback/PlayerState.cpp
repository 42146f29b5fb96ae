// SPDX-License-Identifier: GPL-3.0-or-later
#include "playback/PlayerState.h"

// Holds the state in plain fields and announces changes. A setter compares the new value with the
// stored one, stores it and only then emits, so a slot that reads back sees the new value, and
// setting an equal value is silent. Change does this for one field and its signal; SetRows does it
// for four fields that share one signal.
template <typename Value>
void PlayerState::Change(Value& field, const Value& value, void (PlayerState::*changed)()) {
  if (field == value) return;
  field = value;
  emit(this->*changed)();
}

void PlayerState::SetState(Playback playback) { Change(playback_, playback, &PlayerState::StateChanged); }

void PlayerState::SetMedia(const QString& path) {
  // The path goes last, so that a slot on MediaChanged finds the old file's values already
  // cleared. The signals of these resets still come while Path() gives the old file.
  SetLength(0);
  SetTime(0);
  SetPosition(0);
  SetVideoSize({});
  SetTags({});
  SetChapters({});
  Change(path_, path, &PlayerState::MediaChanged);
}

void PlayerState::SetTags(const MediaTags& tags) { Change(tags_, tags, &PlayerState::TagsChanged); }

void PlayerState::SetChapters(const QList<MediaChapter>& chapters) {
  Change(chapters_, chapters, &PlayerState::ChaptersChanged);
}

void PlayerState::SetLength(qint64 ms) { Change(lengthMs_, ms, &PlayerState::LengthChanged); }

void PlayerState::SetTime(qint64 ms) { Change(timeMs_, ms, &PlayerState::TimeChanged); }

void PlayerState::SetPosition(float position) { Change(position_, position, &PlayerState::PositionChanged); }

void PlayerState::SetVideoSize(QSize size) {
  const bool wasShown = VideoShown();
  // A size such as 0x480 is stored as QSize(), so all empty sizes compare equal. From 640x480 to
  // 1280x720 only VideoSizeChanged is emitted; from 640x480 to empty, VideoShownChanged follows.
  Change(videoSize_, size.isEmpty() ? QSize() : size, &PlayerState::VideoSizeChanged);
  if (VideoShown() != wasShown) emit VideoShownChanged();
}

void PlayerState::SetProgressShown(bool shown) {
  Change(progressShown_, shown, &PlayerState::ProgressShownChanged);
}

void PlayerState::SetVolume(int volume) { Change(volume_, volume, &PlayerState::VolumeChanged); }

void PlayerState::SetRows(int currentRow, int rowCount, bool hasNextRow, bool hasPreviousRow) {
  if (currentRow == currentRow_ && rowCount == rowCount_ && hasNextRow == hasNextRow_ &&
      hasPreviousRow == hasPreviousRow_)
    return;
  currentRow_ = currentRow;
  rowCount_ = rowCount;
  hasNextRow_ = hasNextRow;
  hasPreviousRow_ = hasPreviousRow;
  emit RowsChanged();
}

void PlayerState::SetEntryId(quint64 entryId) { Change(entryId_, entryId, &PlayerState::EntryChanged); }

void PlayerState::SetLoop(bool loop) { Change(loop_, loop, &PlayerState::LoopChanged); }

void PlayerState::SetAfterLastRow(AfterPlayback action) {
  Change(afterPlayback_, action, &PlayerState::AfterLastRowChanged);
}

void PlayerState::SetRate(double rate) { Change(rate_, rate, &PlayerState::RateChanged); }
