// SPDX-License-Identifier: GPL-3.0-or-later
#include "menu/SubtitleExtraction.h"

#include <QFileInfo>

#include "menu/SubtitleTrackLine.h"
#include "platform/LinkSafeMove.h"
#include "playback/PathText.h"

namespace {

const QString kOutputFolderName = "0 - Untertitel - 0";
// Far more than any real listing; a tool that writes without end must not fill the memory.
constexpr qsizetype kListingLimit = 1024 * 1024;

}  // namespace

void SubtitleExtraction::Start(const QString& videoPath) {
  if (IsRunning() || !PathText::IsExistingFile(videoPath)) return;
  const QString identifyTool = ExternalTool::Locate("mkvmerge");
  if (identifyTool.isEmpty()) return;
  extractTool_ = ExternalTool::Locate("mkvextract");
  if (extractTool_.isEmpty()) return;
  // Absolute: the later runs must not depend on the working folder of that moment. It also keeps
  // the path from reading as an option ("-…") or an option file ("@…").
  videoPath_ = QFileInfo(videoPath).absoluteFilePath();
  RunTool(identifyTool, {"--identify", videoPath_}, kListingLimit, &SubtitleExtraction::ExtractTracks);
}

bool SubtitleExtraction::IsRunning() const { return tool_ != nullptr; }

void SubtitleExtraction::SetTimeLimit(int ms) { timeLimitMs_ = ms; }

void SubtitleExtraction::RunTool(const QString& program, const QStringList& arguments, qsizetype outputLimit,
                                 void (SubtitleExtraction::*next)(bool, const QByteArray&)) {
  tool_ = std::make_unique<ExternalTool>();
  // Queued: the next step replaces the tool, which must not happen inside its own signal.
  connect(tool_.get(), &ExternalTool::Finished, this, next, Qt::QueuedConnection);
  tool_->Start(program, arguments, outputLimit, timeLimitMs_);
}

// The listing of a tool that failed or was stopped is not trusted: nothing is extracted then.
void SubtitleExtraction::ExtractTracks(bool succeeded, const QByteArray& listing) {
  QList<SubtitleTrack> tracks;
  for (const QString& line : succeeded ? QString::fromUtf8(listing).split('\n') : QStringList())
    if (const auto track = SubtitleTrackLine::Parse(line)) tracks << *track;
  if (!tracks.isEmpty()) scratch_ = std::make_unique<ScratchFolder>(QFileInfo(videoPath_).absolutePath());
  if (!scratch_ || !scratch_->IsValid()) {
    Finish();
    return;
  }
  // One "<id>:<scratch file>" argument per subtitle track, in the order the listing names them.
  QStringList arguments = {"tracks", videoPath_};
  outputNames_.clear();
  for (const SubtitleTrack& track : tracks) {
    arguments << track.id + ":" + SubtitleTrackLine::OutputPath(scratch_->Path(), videoPath_, track);
    outputNames_ << SubtitleTrackLine::OutputFileName(videoPath_, track);
  }
  RunTool(extractTool_, arguments, 0, &SubtitleExtraction::MoveFinishedFiles);
}

// Files of a tool that failed or was stopped may be cut short: they stay in the scratch folder.
void SubtitleExtraction::MoveFinishedFiles(bool succeeded, const QByteArray&) {
  const QString outputFolder = QFileInfo(videoPath_).absolutePath() + "/" + kOutputFolderName;
  if (succeeded) LinkSafeMove::IntoFolder(scratch_->Path(), outputNames_, outputFolder);
  Finish();
}

void SubtitleExtraction::Finish() {
  tool_.reset();
  scratch_.reset();
  emit SubtitleExtractionFinished();
}
