// SPDX-License-Identifier: GPL-3.0-or-later
#include "menu/SubtitleSavingReport.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cerrno>

namespace {

// The class is no QObject and has no tr() of its own, so the translation context is named here by
// hand.
QString Tr(const char* text) { return QCoreApplication::translate("SubtitleSavingReport", text); }

QString TrackNotSaved(const SubtitleTrack& track, const QString& reason) {
  // One arg() call fills all three places, so a "%1" inside a codec name stays text.
  return Tr("Spur %1 (%2) nicht gespeichert: %3").arg(track.id, track.codecName, reason);
}

bool IsDenied(int error) { return error == EACCES || error == EPERM || error == EROFS; }

}  // namespace

void SubtitleSavingReport::Skip(const SubtitleTrack& track) {
  trackLines_ << TrackNotSaved(track, Tr("mkvextract kann dieses Format nicht schreiben"));
}

void SubtitleSavingReport::Fail(const SubtitleTrack& track, ExternalTool::End end) {
  trackLines_ << TrackNotSaved(track, ExternalTool::EndReason("mkvextract", end));
}

void SubtitleSavingReport::SetMoved(const QStringList& expected, const LinkSafeMove::Outcome& outcome,
                                    const QString& folder) {
  expected_ = expected.size();
  moved_ = outcome;
  folder_ = folder;
}

// The saved files come first, then the reason for files not saved, then the track lines. A failed
// move outranks files mkvextract did not write. With 3 files expected, 2 moved and no move
// failure, the text says that 2 were saved and that mkvextract did not write all of them.
QString SubtitleSavingReport::Text() const {
  QStringList lines;
  const qsizetype saved = moved_.moved.size();
  if (saved == 1) lines << Tr("1 Untertiteldatei gespeichert in %1").arg(folder_);
  if (saved > 1) lines << Tr("%1 Untertiteldateien gespeichert in %2").arg(QString::number(saved), folder_);
  const QString moveReason = MoveReason();
  if (!moveReason.isEmpty())
    lines << (saved == 0 ? NothingSaved(moveReason)
                         : Tr("Nicht alle Dateien verschoben: %1").arg(moveReason));
  else if (saved < expected_)
    lines << (saved == 0 ? NothingSaved(Tr("mkvextract hat nichts geschrieben"))
                         : Tr("mkvextract hat nicht alle Dateien geschrieben"));
  lines << trackLines_;
  // Reached only when no file was expected or moved and no track was skipped or failed; the user
  // still gets a sentence.
  if (lines.isEmpty()) lines << NothingSaved(Tr("keine Untertitelspuren"));
  return lines.join('\n');
}

QString SubtitleSavingReport::MoveReason() const {
  using Failure = LinkSafeMove::Outcome::Failure;
  const QString folderName = QFileInfo(folder_).fileName();
  switch (moved_.failure) {
    case Failure::None: return {};
    case Failure::FolderNotUsers: return Tr("„%1“ ist ein Link oder nicht der eigene Ordner").arg(folderName);
    case Failure::FolderNotMade:
      // Both errors mean that something other than a folder is in the way; any other error is
      // worded like a failed move.
      if (moved_.error == ENOTDIR || moved_.error == EEXIST)
        return Tr("„%1“ ist kein Ordner").arg(folderName);
      [[fallthrough]];
    case Failure::FileNotMoved:
      return IsDenied(moved_.error) ? Tr("der Ordner ist nicht beschreibbar") : qt_error_string(moved_.error);
  }
  // The switch has no default, so that a compiler can warn when a new Failure is not handled.
  return {};
}

QString SubtitleSavingReport::NothingSaved(const QString& reason) {
  return Tr("Keine Untertitel gespeichert: %1").arg(reason);
}
