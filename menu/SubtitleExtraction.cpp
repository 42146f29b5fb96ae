// SPDX-License-Identifier: GPL-3.0-or-later
#include "menu/SubtitleExtraction.h"

#include <QFileInfo>

#include "menu/SubtitleTrackLine.h"
#include "platform/LinkSafeMove.h"
#include "playback/PathText.h"

namespace {

const QString kOutputFolderName = "0 - Untertitel - 0";

QString NothingSaved(const QString& reason) {
  return QObject::tr("Keine Untertitel gespeichert: %1").arg(reason);
}
// Far more than any real listing; a tool that writes without end must not fill the memory.
constexpr qsizetype kListingLimit = 1024 * 1024;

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
  matroska_ = succeeded && listing.contains("container: Matroska");
  if (tracks.isEmpty())
    return Finish(NothingSaved(matroska_ ? tr("keine Untertitelspuren") : tr("keine Matroska-Datei")));
  scratch_ = std::make_unique<ScratchFolder>(QFileInfo(videoPath_).absolutePath());
  if (!scratch_->IsValid()) return Finish(NothingSaved(tr("der Ordner ist nicht beschreibbar")));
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
  if (!succeeded)
    return Finish(NothingSaved(matroska_ ? tr("mkvextract ist gescheitert") : tr("keine Matroska-Datei")));
  LinkSafeMove::IntoFolder(scratch_->Path(), outputNames_, OutputFolder());
  Finish(SavedOutcome());
}

QString SubtitleExtraction::OutputFolder() const {
  return QFileInfo(videoPath_).absolutePath() + "/" + kOutputFolderName;
}

QString SubtitleExtraction::SavedOutcome() const {
  const QString outputFolder = OutputFolder();
  int saved = 0;
  for (const QString& name : outputNames_) saved += QFileInfo::exists(outputFolder + "/" + name);
  if (saved == 0) return NothingSaved(tr("der Ordner ist nicht beschreibbar"));
  return tr("%1 Untertiteldatei(en) gespeichert in %2").arg(saved).arg(outputFolder);
}

void SubtitleExtraction::Finish(const QString& outcome) {
  tool_.reset();
  scratch_.reset();
  emit SubtitleExtractionFinished();
  emit Reported(outcome);
}
