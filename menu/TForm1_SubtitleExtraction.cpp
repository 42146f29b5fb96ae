// Saving the subtitle tracks of the playing Matroska file beside it.
#include <QDir>
#include <QFileInfo>

#include "app/TForm1.h"
#include "menu/SubtitleTrackLine.h"
#include "platform/ExternalTool.h"
#include "playback/PathText.h"
#include "playlist/TForm2.h"

namespace {

// Saves the subtitle tracks of the playlist's marked video in two tool runs: the first lists the
// tracks, the second extracts them. The click handler first checks the video, looks up both tools
// and creates the output folder, and returns silently at the first step that fails. The listing is
// then parsed line by line into the arguments of the second run.
const QString kOutputFolderName = "0 - Untertitel - 0";

QString NowPlayingPath(PlaylistRows& rows) {
  // A negative row means that no row is marked; the empty path then ends the click handler.
  const int row = rows.FirstMarked();
  return row < 0 ? QString() : rows.Path(row);
}

// One "<id>:<output file>" argument per subtitle track, in the order the listing names them.
QStringList ExtractArguments(const QByteArray& listing, const QString& videoPath,
                             const QString& outputFolder) {
  QStringList arguments;
  for (const QString& line : QString::fromUtf8(listing).split('\n')) {
    if (const auto track = SubtitleTrackLine::Parse(line))
      arguments << track->id + ":" + SubtitleTrackLine::OutputPath(outputFolder, videoPath, *track);
  }
  return arguments;
}

}  // namespace

void TForm1::MenuUntertitelSpeichernClick() {
  const QString videoPath = NowPlayingPath(Form2->Rows());
  if (videoPath.isEmpty() || !PathText::IsExistingFile(videoPath)) return;
  const QString identifyTool = ExternalTool::Locate("mkvmerge");
  if (identifyTool.isEmpty()) return;
  const QString extractTool = ExternalTool::Locate("mkvextract");
  if (extractTool.isEmpty()) return;
  const QString outputFolder = QFileInfo(videoPath).absoluteDir().filePath(kOutputFolderName);
  // mkpath also succeeds when the folder already exists, so saving again works.
  if (!QDir().mkpath(outputFolder)) return;

  const QString videoArgument = ExternalTool::PathArgument(videoPath);
  const QByteArray listing = ExternalTool::Run(identifyTool, {"--identify", videoArgument});
  const QStringList tracks = ExtractArguments(listing, videoPath, outputFolder);
  // A listing that names no subtitle track starts no second run.
  if (!tracks.isEmpty()) ExternalTool::Run(extractTool, QStringList{"tracks", videoArgument} + tracks);
}
