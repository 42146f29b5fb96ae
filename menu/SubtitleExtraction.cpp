// SPDX-License-Identifier: GPL-3.0-or-later
#include "menu/SubtitleExtraction.h"

#include <QFileInfo>

#include "platform/LinkSafeMove.h"
#include "playback/PathText.h"

namespace {

const QString kOutputFolderName = "0 - Untertitel - 0";
// Far more than any real listing; a tool that writes without end must not fill the memory.
constexpr qsizetype kListingLimit = 1024 * 1024;

QString NothingSaved(const QString& reason) { return SubtitleSavingReport::NothingSaved(reason); }

}  // namespace

void SubtitleExtraction::Start(const QString& videoPath) {
  if (IsRunning()) return;
  if (!PathText::IsExistingFile(videoPath)) return emit Reported(NothingSaved(tr("die Datei fehlt")));
  const QString identifyTool = ExternalTool::Locate("mkvmerge");
  extractTool_ = ExternalTool::Locate("mkvextract");
  if (identifyTool.isEmpty() || extractTool_.isEmpty())
    return emit Reported(NothingSaved(tr("mkvtoolnix fehlt")));
  // Absolute: the later runs must not depend on the working folder of that moment. It also keeps
  // the path from reading as an option ("-…") or an option file ("@…").
  videoPath_ = QFileInfo(videoPath).absoluteFilePath();
  // JSON: only there does mkvmerge tell the codec (ASS from SSA, say), and in no language but one.
  RunTool(identifyTool, {"--identification-format", "json", "--identify", videoPath_}, kListingLimit,
          &SubtitleExtraction::ExtractTracks);
}

bool SubtitleExtraction::IsRunning() const { return tool_ != nullptr; }

void SubtitleExtraction::SetTimeLimit(int ms) { timeLimitMs_ = ms; }

void SubtitleExtraction::RunTool(const QString& program, const QStringList& arguments, qsizetype outputLimit,
                                 void (SubtitleExtraction::*next)(ExternalTool::End, const QByteArray&)) {
  tool_ = std::make_unique<ExternalTool>();
  // Queued: the next step replaces the tool, which must not happen inside its own signal.
  connect(tool_.get(), &ExternalTool::Finished, this, next, Qt::QueuedConnection);
  tool_->Start(program, arguments, outputLimit, timeLimitMs_);
}

// The listing of a tool that failed or was stopped is not trusted: nothing is extracted then. All
// tracks mkvextract can write go into one run, which reads the file once.
void SubtitleExtraction::ExtractTracks(ExternalTool::End end, const QByteArray& listing) {
  if (end != ExternalTool::End::Succeeded)
    return Finish(NothingSaved(ExternalTool::EndReason("mkvmerge", end)));
  const SubtitleTrackListing parsed = SubtitleTrackListing::Parse(listing);
  if (!parsed.matroska) return Finish(NothingSaved(tr("keine Matroska-Datei")));
  if (parsed.tracks.isEmpty()) return Finish(NothingSaved(tr("keine Untertitelspuren")));
  report_ = {};
  finishedNames_.clear();
  Tracks writable;
  for (const SubtitleTrack& track : parsed.tracks) {
    if (SubtitleFileSuffixes(track.codecId).isEmpty())
      report_.Skip(track);
    else
      writable << track;
  }
  if (writable.isEmpty()) return Finish(report_.Text());
  scratch_ = std::make_unique<ScratchFolder>(QFileInfo(videoPath_).absolutePath());
  if (!scratch_->IsValid()) return Finish(NothingSaved(tr("der Ordner ist nicht beschreibbar")));
  pendingBatches_ = {writable};
  ExtractNextBatch();
}

// One "<id>:<scratch file>" argument per track, named by the first file the track is written to.
void SubtitleExtraction::ExtractNextBatch() {
  if (pendingBatches_.isEmpty()) return MoveFinishedFiles();
  batch_ = pendingBatches_.takeFirst();
  QStringList arguments = {"tracks", videoPath_};
  for (const SubtitleTrack& track : batch_)
    arguments << track.id + ":" + scratch_->Path() + "/" + SubtitleFileNames(videoPath_, track).first();
  RunTool(extractTool_, arguments, 0, &SubtitleExtraction::TakeBatchEnd);
}

// Files of a run that failed or was stopped may be cut short: they stay in the scratch folder. A
// run of several tracks that failed is tried again track by track, so that one bad track costs
// only itself; one that took too long is not.
void SubtitleExtraction::TakeBatchEnd(ExternalTool::End end, const QByteArray&) {
  using End = ExternalTool::End;
  const bool retryAlone = batch_.size() > 1 && (end == End::Failed || end == End::Crashed);
  for (const SubtitleTrack& track : batch_) {
    if (end == End::Succeeded)
      finishedNames_ << SubtitleFileNames(videoPath_, track);
    else if (retryAlone)
      pendingBatches_ << Tracks{track};
    else
      report_.Fail(track, end);
  }
  ExtractNextBatch();
}

void SubtitleExtraction::MoveFinishedFiles() {
  const QString outputFolder = OutputFolder();
  report_.SetMoved(finishedNames_, LinkSafeMove::IntoFolder(scratch_->Path(), finishedNames_, outputFolder),
                   outputFolder);
  Finish(report_.Text());
}

QString SubtitleExtraction::OutputFolder() const {
  return QFileInfo(videoPath_).absolutePath() + "/" + kOutputFolderName;
}

void SubtitleExtraction::Finish(const QString& outcome) {
  tool_.reset();
  scratch_.reset();
  emit SubtitleExtractionFinished();
  emit Reported(outcome);
}
