// SPDX-License-Identifier: GPL-3.0-or-later
#include "playback/LibVlcTrackQueries.h"

#include <vlc/vlc.h>

#include <cmath>
#include <optional>
#include <utility>

#include "playback/LibVlcOwners.h"
#include "playback/LibVlcVideoTracks.h"

namespace {

// Asks libVLC about a player's tracks, chapters, tags and picture at each call and copies the
// answers into Qt values, keeping no state in between. Subtitle and audio lists go through
// ForEachTrack, which hands a visitor each entry with its position until the visitor returns
// false. Facts about the video come from the player's media through ForEachVideoTrack instead. An
// audio position is only an index into the list of that moment, so it holds only while the list
// stays the same.
template <typename Visit>
void ForEachTrack(libvlc_track_description_t* list, Visit visit) {
  int position = 0;
  for (auto* entry = list; entry; entry = entry->p_next, ++position) {
    if (!visit(position, *entry)) break;
  }
  // Frees the whole list from its head, after an early stop too; a visitor must copy a name to
  // keep it.
  libvlc_track_description_list_release(list);
}

// As mpv reports it: a sample aspect ratio other than 1:1 stretches the stored picture, wider above
// 1:1 and taller below, and a picture stored on its side (transposed or turned by 90°) is stood up.
QSize ShownSize(const libvlc_video_track_t& video) {
  qint64 width = video.i_width;
  qint64 height = video.i_height;
  const qint64 sarNum = video.i_sar_num;
  const qint64 sarDen = video.i_sar_den;
  // Multiplying before dividing keeps the precision: 720x576 at 64:45 becomes 1024x576, and
  // 720x480 at 8:9 becomes 720x540. A ratio with a zero in it changes nothing.
  if (sarNum > sarDen && sarDen > 0) width = width * sarNum / sarDen;
  if (sarDen > sarNum && sarNum > 0) height = height * sarDen / sarNum;
  // The four sideways orientations come last in libVLC's enum, from left_top on. The swap follows
  // the stretch because the sample ratio belongs to the stored axes.
  if (video.i_orientation >= libvlc_video_orient_left_top) std::swap(width, height);
  return QSize(int(width), int(height));
}

}  // namespace

namespace LibVlcTrackQueries {

QList<TrackDescription> Subtitles(libvlc_media_player_t* player, const QHash<int, QString>& fileNames,
                                  const QHash<int, int>& standIns) {
  QList<TrackDescription> tracks;
  ForEachTrack(libvlc_video_get_spu_description(player), [&](int, const auto& entry) {
    // With standIns {2: 5}, entry 5 is skipped here, and entry 2 is listed with id 5 and the file
    // name kept for 5.
    if (!entry.psz_name || standIns.key(entry.i_id, -1) >= 0) return true;
    const int id = standIns.value(entry.i_id, entry.i_id);
    tracks.append({id, fileNames.value(id, QString::fromUtf8(entry.psz_name))});
    return true;
  });
  return tracks;
}

int CurrentAudioPosition(libvlc_media_player_t* player) {
  const int current = libvlc_audio_get_track(player);
  int found = -1;
  ForEachTrack(libvlc_audio_get_track_description(player), [&](int position, const auto& entry) {
    if (entry.i_id == current) found = position;
    // Ends the walk at the first match.
    return found < 0;
  });
  return found;
}

QString AudioNameAt(libvlc_media_player_t* player, int position) {
  QString name;
  ForEachTrack(libvlc_audio_get_track_description(player), [&](int at, const auto& entry) {
    if (at == position && entry.psz_name) name = QString::fromUtf8(entry.psz_name);
    // Stops once the position is reached; a position outside the list leaves the name empty.
    return at < position;
  });
  return name;
}

void SelectAudioAt(libvlc_media_player_t* player, int position) {
  std::optional<int> id;
  ForEachTrack(libvlc_audio_get_track_description(player), [&](int at, const auto& entry) {
    if (at == position) id = entry.i_id;
    return at < position;
  });
  // Without an entry at that position the selection stays as it was.
  if (id) libvlc_audio_set_track(player, *id);
}

// libVLC puts a space before the name of each Matroska chapter.
QList<MediaChapter> Chapters(libvlc_media_player_t* player) {
  QList<MediaChapter> chapters;
  libvlc_chapter_description_t** descriptions = nullptr;
  // The -1 asks for the current title's chapters. A failure also returns -1, so the loop and the
  // release are both skipped.
  const int count = libvlc_media_player_get_full_chapter_descriptions(player, -1, &descriptions);
  for (int index = 0; index < count; ++index) {
    const libvlc_chapter_description_t& chapter = *descriptions[index];
    chapters.append({chapter.i_time_offset, QString::fromUtf8(chapter.psz_name).trimmed()});
  }
  if (count > 0) libvlc_chapter_descriptions_release(descriptions, unsigned(count));
  return chapters;
}

MediaTags Tags(libvlc_media_player_t* player) {
  const LibVlcMedia media(libvlc_media_player_get_media(player));
  if (!media) return {};
  const auto read = [&media](libvlc_meta_t meta) {
    char* text = libvlc_media_get_meta(media.get(), meta);
    // A tag the file lacks comes as null and turns into an empty string.
    const QString value = QString::fromUtf8(text);
    libvlc_free(text);
    return value;
  };
  return MediaTags{.title = read(libvlc_meta_Title),
                   .artist = read(libvlc_meta_Artist),
                   .album = read(libvlc_meta_Album),
                   .artUrl = read(libvlc_meta_ArtworkURL)};
}

// As libVLC's own size reading takes it; the track's number is of no use to find the one selected,
// as the player numbers a transport stream's tracks otherwise.
QSize VideoSize(libvlc_media_player_t* player) {
  const LibVlcMedia media(libvlc_media_player_get_media(player));
  if (!media) return {0, 0};
  std::optional<QSize> first;
  ForEachVideoTrack(media.get(), [&](const libvlc_video_track_t& video) {
    // The first video track decides even while its size is still 0x0.
    if (!first) first = ShownSize(video);
  });
  return first.value_or(QSize(0, 0));
}

qint64 FrameDurationMs(libvlc_media_player_t* player) {
  const LibVlcMedia media(libvlc_media_player_get_media(player));
  if (!media) return 0;
  std::optional<qint64> duration;
  ForEachVideoTrack(media.get(), [&](const libvlc_video_track_t& video) {
    // Unlike in VideoSize, a track without a known rate is passed over for the next. 24000/1001
    // pictures a second give 41.7 ms, rounded to 42.
    if (!duration && video.i_frame_rate_num > 0) {
      duration = std::llround(1000.0 * video.i_frame_rate_den / video.i_frame_rate_num);
    }
  });
  return duration.value_or(0);
}

}  // namespace LibVlcTrackQueries
