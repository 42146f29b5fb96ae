// SPDX-License-Identifier: GPL-3.0-or-later
#include "control/MatroskaSubtitleLines.h"

#include <QFileInfo>
#include <QMetaMethod>

#include "control/SubtitleCueTimes.h"
#include "playback/PathText.h"
#include "playback/SubtitleTrackListing.h"

namespace {

// Far more than any real listing or subtitle track; a tool that writes without end must not fill
// the memory.
constexpr qsizetype kListingLimit = 1024 * 1024;
constexpr qsizetype kTrackLimit = 16 * 1024 * 1024;

// The text codecs whose lines the cue reader knows: SubRip, SubStation and WebVTT.
bool IsReadableText(const QString& codecId) {
  return codecId == "S_TEXT/UTF8" || codecId == "S_TEXT/ASS" || codecId == "S_TEXT/SSA" ||
         codecId == "S_TEXT/WEBVTT";
}

}  // namespace

bool MatroskaSubtitleLines::IsMatroskaName(const QString& path) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  return suffix == "mkv" || suffix == "mka" || suffix == "mks" || suffix == "webm";
}

void MatroskaSubtitleLines::Read(const QString& videoPath, int subtitleIndex) {
  tool_.reset();
  // Absolute: it also keeps the path from reading as an option ("-…") or an option file ("@…").
  videoPath_ = QFileInfo(videoPath).absoluteFilePath();
  subtitleIndex_ = subtitleIndex;
  if (!PathText::IsExistingFile(videoPath)) return Fail(tr("die Datei fehlt"));
  RunTool("mkvmerge", {"--identification-format", "json", "--identify", videoPath_},
          &MatroskaSubtitleLines::ExtractTrack);
}

bool MatroskaSubtitleLines::IsReading() const { return tool_ != nullptr; }

void MatroskaSubtitleLines::SetTimeLimit(int ms) { timeLimitMs_ = ms; }

void MatroskaSubtitleLines::RunTool(const QString& tool, const QStringList& arguments,
                                    void (MatroskaSubtitleLines::*next)(ExternalTool::End,
                                                                        const QByteArray&)) {
  const QString program = ExternalTool::Locate(tool);
  if (program.isEmpty()) return Fail(tr("mkvtoolnix fehlt"));
  tool_ = std::make_unique<ExternalTool>();
  if (background_) tool_->RunInBackground();
  // Queued: the next step replaces the tool, which must not happen inside its own signal.
  connect(tool_.get(), &ExternalTool::Finished, this, next, Qt::QueuedConnection);
  tool_->Start(program, arguments, next == &MatroskaSubtitleLines::TakeLines ? kTrackLimit : kListingLimit,
               timeLimitMs_);
}

void MatroskaSubtitleLines::ExtractTrack(ExternalTool::End end, const QByteArray& listing) {
  if (end != ExternalTool::End::Succeeded) return Fail(ExternalTool::EndReason("mkvmerge", end));
  const SubtitleTrackListing parsed = SubtitleTrackListing::Parse(listing);
  if (!parsed.matroska) return Fail(tr("keine Matroska-Datei"));
  if (subtitleIndex_ < 0 || subtitleIndex_ >= parsed.tracks.size()) return Fail(tr("keine solche Spur"));
  const SubtitleTrack& track = parsed.tracks[subtitleIndex_];
  if (!IsReadableText(track.codecId))
    return Fail(tr("Spur im Format %1 hat keine lesbaren Zeiten").arg(track.codecName));
  codecId_ = track.codecId;
  // Quiet: mkvextract writes its progress to the same output as the track.
  RunTool("mkvextract", {"--quiet", videoPath_, "tracks", track.id + ":/dev/stdout"},
          &MatroskaSubtitleLines::TakeLines);
}

void MatroskaSubtitleLines::TakeLines(ExternalTool::End end, const QByteArray& text) {
  if (end != ExternalTool::End::Succeeded) return Fail(ExternalTool::EndReason("mkvextract", end));
  tool_.reset();
  emit TrackRead(videoPath_, subtitleIndex_, codecId_, text);
  // Going through every line of a big track on this thread is wasted where only the track is wanted.
  if (isSignalConnected(QMetaMethod::fromSignal(&MatroskaSubtitleLines::LinesRead)))
    emit LinesRead(videoPath_, subtitleIndex_, SubtitleCueTimes::Starts(text));
}

void MatroskaSubtitleLines::Fail(const QString& reason) {
  tool_.reset();
  emit ReadFailed(videoPath_, subtitleIndex_, reason);
}
