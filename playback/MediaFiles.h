// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// Which files are video or sound, by their name's ending (any case), and the media files of a folder.
namespace MediaFiles {

// Name patterns such as "*.mp4", for a file dialog's filters.
QStringList VideoPatterns();
QStringList AudioPatterns();
bool IsMedia(const QString& path);
// .srt, .ass, .ssa, .vtt and .sub files, taken out of the list in their order.
QStringList TakeSubtitleFiles(QStringList& paths);
// The media files directly in the folder, in natural order ("Folge 2" before "Folge 10"), every
// byte of their names kept.
QStringList InFolder(const QString& folder);

}  // namespace MediaFiles
