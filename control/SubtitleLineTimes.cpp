// SPDX-License-Identifier: GPL-3.0-or-later
#include "control/SubtitleLineTimes.h"

#include <QFileInfo>
#include <optional>
#include <utility>

#include "control/SubtitleCueTimes.h"
#include "platform/FileBytes.h"

namespace {

constexpr qint64 kMaxSubtitleFileBytes = 16 * 1024 * 1024;

}  // namespace

// Both handlers run with matroska_ as their context, so the connections end with it.
SubtitleLineTimes::SubtitleLineTimes(EngineBackend& engine, Tell tell)
    : engine_(engine), tell_(std::move(tell)), chosen_(engine) {
  QObject::connect(
      &matroska_, &MatroskaSubtitleLines::LinesRead, &matroska_,
      [this](const QString& path, int index, const QList<qint64>& starts) { TakeRead(path, index, starts); });
  QObject::connect(
      &matroska_, &MatroskaSubtitleLines::ReadFailed, &matroska_,
      [this](const QString& path, int index, const QString& reason) { TakeFailure(path, index, reason); });
}

void SubtitleLineTimes::FileStarting(const QString& path) {
  path_ = QFileInfo(path).absoluteFilePath();
  chosen_.FileStarting();
  matroskaStarts_.clear();
  // Dropping the request here keeps a read still running for the old file from calling its use;
  // the index of -1 also makes the same track number in the new file start a read of its own.
  waiting_ = nullptr;
  waitingIndex_ = -1;
}

void SubtitleLineTimes::WithStarts(Use use) {
  if (engine_.CurrentSubtitle() < 0) return TellUnknown(tr("keine Untertitel gewählt"));
  // An added subtitle file is asked for first, so it works beside a video of any container.
  const QString file = chosen_.AddedFile();
  if (!file.isEmpty()) return ReadFromFile(file, use);
  if (!MatroskaSubtitleLines::IsMatroskaName(path_))
    return TellUnknown(tr("nur bei Untertitel-Dateien und Matroska-Textspuren"));
  const int index = chosen_.TrackOfTheFile();
  if (index < 0) return TellUnknown(tr("die Spur ist unbekannt"));
  if (matroskaStarts_.contains(index)) return use(matroskaStarts_.value(index));
  ReadFromMatroska(index, std::move(use));
}

void SubtitleLineTimes::ReadFromFile(const QString& file, const Use& use) {
  const std::optional<QByteArray> text = FileBytes::Read(file, kMaxSubtitleFileBytes);
  if (!text) return TellUnknown(tr("die Untertitel-Datei ist nicht lesbar"));
  use(SubtitleCueTimes::Starts(*text));
}

void SubtitleLineTimes::ReadFromMatroska(int subtitleIndex, Use use) {
  // The newest request takes the place of the waiting one. If its track is already being read,
  // that read will serve it and no second one starts.
  waiting_ = std::move(use);
  if (matroska_.IsReading() && waitingIndex_ == subtitleIndex) return;
  waitingIndex_ = subtitleIndex;
  tell_(tr("Zeiten der Untertitel-Zeilen werden gelesen …"));
  matroska_.Read(path_, subtitleIndex);
}

void SubtitleLineTimes::TakeRead(const QString& path, int subtitleIndex, const QList<qint64>& starts) {
  if (path != path_) return;
  // Kept even when another track is wanted by now, so going back to this one needs no new read.
  matroskaStarts_.insert(subtitleIndex, starts);
  if (subtitleIndex != waitingIndex_ || !waiting_) return;
  waitingIndex_ = -1;
  // The member is emptied before the call, so a request made from inside the callback is not wiped
  // afterwards.
  std::exchange(waiting_, nullptr)(starts);
}

void SubtitleLineTimes::TakeFailure(const QString& path, int subtitleIndex, const QString& reason) {
  if (path != path_ || subtitleIndex != waitingIndex_) return;
  waitingIndex_ = -1;
  waiting_ = nullptr;
  TellUnknown(reason);
}

void SubtitleLineTimes::TellUnknown(const QString& reason) {
  tell_(tr("Zeiten der Untertitel-Zeilen unbekannt: %1").arg(reason));
}
