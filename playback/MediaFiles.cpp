// SPDX-License-Identifier: GPL-3.0-or-later
#include "playback/MediaFiles.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <filesystem>
#include <iterator>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/NativeFileName.h"
#include "playback/PathText.h"

namespace {

// The endings of the MIME types the desktop entry offers (assets/mime-types.list).
const QStringList kVideoExtensions = {"mp4",  "m4v", "mkv",  "webm", "avi", "mov", "qt",  "mpg",
                                      "mpeg", "ts",  "m2ts", "mts",  "flv", "wmv", "asf", "ogv",
                                      "ogm",  "3gp", "3g2",  "dv",   "rm",  "rmvb"};
// Like the other lists, without the dot: Patterns puts "*." in front, and the lookups cut the dot
// off a path's ending.
const QStringList kAudioExtensions = {"mp3", "m4a", "aac", "ac3",  "flac", "ogg", "oga", "opus", "weba",
                                      "wav", "mka", "wma", "aiff", "aif",  "ape", "mpc", "wv"};
// Kept out of IsMedia, so InFolder does not list subtitle files.
const QStringList kSubtitleExtensions = {"srt", "ass", "ssa", "vtt", "sub"};

QStringList Patterns(const QStringList& extensions) {
  QStringList patterns;
  for (const QString& extension : extensions) patterns.append("*." + extension);
  return patterns;
}

// Every entry's name as bytes: QDir would turn a name that is not UTF-8 into one that names no file.
QStringList EntriesOf(const QString& folder) {
  QStringList paths;
  std::error_code error;
  // Given an error code, the constructor reports a folder it cannot open instead of throwing, and
  // the result is then empty. Entries come in no particular order; InFolder sorts them.
  const std::filesystem::directory_iterator entries(NativeFileName::ToBytes(folder).toStdString(), error);
  if (error) return {};
  for (const std::filesystem::directory_entry& entry : entries) {
    paths.append(NativeFileName::FromBytes(QByteArray::fromStdString(entry.path().native())));
  }
  return paths;
}

}  // namespace

namespace MediaFiles {

QStringList VideoPatterns() { return Patterns(kVideoExtensions); }

QStringList AudioPatterns() { return Patterns(kAudioExtensions); }

bool IsMedia(const QString& path) {
  // ".MKV" becomes "MKV", which matches "mkv" because case is ignored.
  const QString extension = PathText::Extension(path).mid(1);
  return kVideoExtensions.contains(extension, Qt::CaseInsensitive) ||
         kAudioExtensions.contains(extension, Qt::CaseInsensitive);
}

QStringList TakeSubtitleFiles(QStringList& paths) {
  QStringList subtitleFiles;
  const auto isSubtitleFile = [](const QString& path) {
    return kSubtitleExtensions.contains(PathText::Extension(path).mid(1), Qt::CaseInsensitive);
  };
  // The copy must come before the removal, which uses the same test: {"a.mkv", "a.srt", "b.ASS"}
  // returns {"a.srt", "b.ASS"} and leaves {"a.mkv"} in the caller's list.
  std::copy_if(paths.cbegin(), paths.cend(), std::back_inserter(subtitleFiles), isSubtitleFile);
  paths.removeIf(isSubtitleFile);
  return subtitleFiles;
}

// Each name's sort key is made once: comparing keys is far cheaper than comparing names.
QStringList InFolder(const QString& folder) {
  // A fixed locale keeps the order the same whatever the system's language. Numeric mode compares
  // runs of digits as numbers.
  QCollator order(QLocale(QLocale::German, QLocale::Germany));
  order.setNumericMode(true);
  order.setCaseSensitivity(Qt::CaseInsensitive);
  std::vector<std::pair<QCollatorSortKey, QString>> keyed;
  for (const QString& path : EntriesOf(folder)) {
    // The name is tested first, so the file check runs only for media endings. The key is made
    // from the whole path, but the folder part is common to all entries, so the names decide.
    if (IsMedia(path) && PathText::IsExistingFile(path)) keyed.emplace_back(order.sortKey(path), path);
  }
  std::sort(keyed.begin(), keyed.end(),
            [](const auto& one, const auto& other) { return one.first.compare(other.first) < 0; });
  QStringList files;
  files.reserve(qsizetype(keyed.size()));
  for (const auto& [key, path] : keyed) files.append(path);
  return files;
}

}  // namespace MediaFiles
