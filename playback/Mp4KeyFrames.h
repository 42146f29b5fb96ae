// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>
#include <vector>

// Where an MP4 file's key frames are, read from the sample tables of its first video track: a player
// seeking fast lands on the last key frame whose time is not after the time asked for.
namespace Mp4KeyFrames {

// In milliseconds, ascending. Empty for a file that is no MP4, has no video, keeps its samples in
// fragments, or whose every picture is a key frame.
std::vector<qint64> TimesMs(const QString& path);

}  // namespace Mp4KeyFrames
