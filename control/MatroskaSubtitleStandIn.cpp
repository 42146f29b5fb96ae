// SPDX-License-Identifier: GPL-3.0-or-later
#include "control/MatroskaSubtitleStandIn.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "playback/SubtitleTrackListing.h"

// mkvextract reads the whole film for a track; the film playing comes first.
MatroskaSubtitleStandIn::MatroskaSubtitleStandIn(EngineBackend& engine) : engine_(engine), chosen_(engine) {
  reader_.ReadInBackground();
  connect(&reader_, &MatroskaSubtitleLines::TrackRead, this, &MatroskaSubtitleStandIn::TakeTrack);
  connect(&reader_, &MatroskaSubtitleLines::ReadFailed, this, [this] { reading_ = -1; });
}

// A file that plays again, as a looping list has it, keeps the copies made of it.
void MatroskaSubtitleStandIn::FileStarting(const QString& path) {
  const QString absolute = QFileInfo(path).absoluteFilePath();
  chosen_.FileStarting();
  reading_ = -1;
  if (absolute == path_) return;
  path_ = absolute;
  copies_.reset();
  copyByTrack_.clear();
}

void MatroskaSubtitleStandIn::SubtitleChosen() {
  if (!MatroskaSubtitleLines::IsMatroskaName(path_) || !chosen_.AddedFile().isEmpty()) return;
  const int index = chosen_.TrackOfTheFile();
  if (index < 0 || index == reading_) return;
  if (copyByTrack_.contains(index)) return StandIn(index);
  // A read under way for another track is dropped for this one.
  reading_ = index;
  reader_.Read(path_, index);
}

void MatroskaSubtitleStandIn::TakeTrack(const QString& path, int index, const QString& codecId,
                                        const QByteArray& text) {
  if (path != path_ || index != reading_) return;
  reading_ = -1;
  if (!copies_) copies_ = std::make_unique<QTemporaryDir>(QDir::temp().filePath("kinorama-subtitles-XXXXXX"));
  const QString copy =
      copies_->filePath(QString("track%1%2").arg(index).arg(SubtitleFileSuffixes(codecId).value(0)));
  QFile file(copy);
  if (!copies_->isValid() || !file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) return;
  file.close();
  copyByTrack_.insert(index, copy);
  StandIn(index);
}

// Only while the track is still the one chosen: the copy is chosen as it joins.
void MatroskaSubtitleStandIn::StandIn(int index) {
  if (chosen_.TrackOfTheFile() == index)
    engine_.StandInSubtitle(engine_.CurrentSubtitle(), copyByTrack_.value(index));
}
