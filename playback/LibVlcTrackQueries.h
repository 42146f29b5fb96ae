// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QList>
#include <QSize>
#include <QString>

#include "playback/EngineBackend.h"

struct libvlc_media_player_t;

// What a player tells of its file's tracks, chapters and tags, read anew at each call.
namespace LibVlcTrackQueries {

// An added subtitle file's track is named by its file (by track id in fileNames).
// Added files under their names; one standing in for a track of the file's own in that track's place.
QList<TrackDescription> Subtitles(libvlc_media_player_t* player, const QHash<int, QString>& fileNames,
                                  const QHash<int, int>& standIns);
// Positions count the "Disable" entry first; -1 when the current track is not listed.
int CurrentAudioPosition(libvlc_media_player_t* player);
QString AudioNameAt(libvlc_media_player_t* player, int position);
void SelectAudioAt(libvlc_media_player_t* player, int position);
QList<MediaChapter> Chapters(libvlc_media_player_t* player);
MediaTags Tags(libvlc_media_player_t* player);
// Of the first video track as shown; 0x0 while libVLC does not know it.
QSize VideoSize(libvlc_media_player_t* player);
qint64 FrameDurationMs(libvlc_media_player_t* player);

}  // namespace LibVlcTrackQueries
