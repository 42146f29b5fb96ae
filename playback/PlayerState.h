// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <QSize>
#include <QString>

#include "playback/MediaChapter.h"
#include "playback/MediaTags.h"

// What the program shows and what the desktop services read, without any widget: the playback
// controller keeps it, and the windows and the services follow its change signals. A signal is
// emitted only when its value really changes.
class PlayerState : public QObject {
  Q_OBJECT

 public:
  enum class Playback { Stopped, Playing, Paused };
  // What happens once the last row has ended.
  enum class AfterPlayback { Nothing, Quit, Hibernate, PowerOff };

  Playback State() const { return playback_; }
  QString Path() const { return path_; }  // empty before the first file
  MediaTags Tags() const { return tags_; }
  qint64 LengthMs() const { return lengthMs_; }  // 0 while unknown
  qint64 TimeMs() const { return timeMs_; }      // the time the display shows
  float Position() const { return position_; }   // 0..1 of the length, the engine's own figure
  // Of the current file, in their order; none while unknown.
  QList<MediaChapter> Chapters() const { return chapters_; }
  // The picture on show as a person sees it (turned, its aspect applied); empty while unknown or none.
  QSize VideoSize() const { return videoSize_; }
  bool VideoShown() const { return !videoSize_.isEmpty(); }
  // The taskbar progress: shown from the first time of a file whose length is known, hidden by a stop.
  bool ProgressShown() const { return progressShown_; }
  int Volume() const { return volume_; }          // 0..100, as the slider shows it
  int CurrentRow() const { return currentRow_; }  // -1 when no row plays
  int RowCount() const { return rowCount_; }
  // The playlist entry the file on show came from, kept when its row is removed; 0 before the first.
  quint64 EntryId() const { return entryId_; }
  // Whether a next or previous row exists for the desktop's controls (looping included).
  bool HasNextRow() const { return hasNextRow_; }
  bool HasPreviousRow() const { return hasPreviousRow_; }
  bool Loop() const { return loop_; }
  AfterPlayback AfterLastRow() const { return afterPlayback_; }
  double Rate() const { return rate_; }  // the speed, 1 = normal

  void SetState(Playback playback);
  // A new file: its length, time, position, picture and chapters are not known yet.
  void SetMedia(const QString& path);
  void SetTags(const MediaTags& tags);
  void SetChapters(const QList<MediaChapter>& chapters);
  void SetLength(qint64 ms);
  void SetTime(qint64 ms);
  void SetPosition(float position);
  void SetVideoSize(QSize size);
  void SetProgressShown(bool shown);
  void SetVolume(int volume);
  void SetRows(int currentRow, int rowCount, bool hasNextRow, bool hasPreviousRow);
  void SetEntryId(quint64 entryId);
  void SetLoop(bool loop);
  void SetAfterLastRow(AfterPlayback action);
  void SetRate(double rate);
  // A jump inside the file, by a key, the position bar or the desktop: an event, not a value.
  void ReportSeek(qint64 targetMs) { emit Seeked(targetMs); }

 signals:
  void StateChanged();
  void MediaChanged();
  void TagsChanged();
  void ChaptersChanged();
  void LengthChanged();
  void TimeChanged();
  void PositionChanged();
  void VideoSizeChanged();
  void VideoShownChanged();
  void ProgressShownChanged();
  void VolumeChanged();
  void RowsChanged();
  void EntryChanged();
  void LoopChanged();
  void AfterLastRowChanged();
  void Seeked(qint64 targetMs);
  void RateChanged();

 private:
  template <typename Value>
  void Change(Value& field, const Value& value, void (PlayerState::*changed)());

  Playback playback_ = Playback::Stopped;
  QString path_;
  MediaTags tags_;
  QList<MediaChapter> chapters_;
  qint64 lengthMs_ = 0;
  qint64 timeMs_ = 0;
  float position_ = 0;
  QSize videoSize_;
  bool progressShown_ = false;
  int volume_ = 0;
  int currentRow_ = -1;
  int rowCount_ = 0;
  bool hasNextRow_ = false;
  bool hasPreviousRow_ = false;
  quint64 entryId_ = 0;
  bool loop_ = false;
  AfterPlayback afterPlayback_ = AfterPlayback::Nothing;
  double rate_ = 1;
};
