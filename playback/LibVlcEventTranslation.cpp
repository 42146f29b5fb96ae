// SPDX-License-Identifier: GPL-3.0-or-later
#include "playback/LibVlcEventTranslation.h"

#include <vlc/vlc.h>

#include <QMetaObject>
#include <array>
#include <cmath>

#include "playback/LibVlcPlayerLife.h"

namespace {

// Carries libVLC's player events from its own threads to the engine. Attach subscribes one
// callback, OnEvent, to each type in this list and hands it the player as data. A stop goes
// straight to the target; the rest is queued to the engine's thread with the player's generation,
// so that the target can drop what an earlier player reported. A new event needs its type here and
// a case in Translate, or it goes no further.
const std::array kPlayerEvents = {
    libvlc_MediaPlayerPlaying,       libvlc_MediaPlayerPaused,           libvlc_MediaPlayerStopped,
    libvlc_MediaPlayerEndReached,    libvlc_MediaPlayerEncounteredError, libvlc_MediaPlayerTimeChanged,
    libvlc_MediaPlayerLengthChanged, libvlc_MediaPlayerPositionChanged,  libvlc_MediaPlayerVout,
    libvlc_MediaPlayerAudioVolume,   libvlc_MediaPlayerESAdded,
};

using LibVlcEventTranslation::TranslatedEvent;

// Runs on libVLC's threads. A retired player still reports its stop, which goes out at once; anything
// else is passed on from the engine's thread, and only while its player is the current one: an event
// of a file already left never arrives after the next file has started.
void OnEvent(const libvlc_event_t* event, void* data) {
  auto* player = static_cast<LibVlcPlayerLife*>(data);
  PlayerEventTarget* target = player->target;
  if (event->type == libvlc_MediaPlayerStopped) {
    target->ReportStop();
    return;
  }
  if (event->type == libvlc_MediaPlayerESAdded) {
    // Only subtitle tracks go on: the engine matches their ids with the added files still waiting
    // for a name.
    if (event->u.media_player_es_changed.i_type != libvlc_track_text) return;
    const int generation = player->generation;
    const int id = event->u.media_player_es_changed.i_id;
    // The lambda takes copies of the target, generation and id, not the player, which may be gone
    // by the time the engine's thread runs it.
    QMetaObject::invokeMethod(
        player->engineThread, [target, generation, id] { target->NameAddedSubtitle(generation, id); },
        Qt::QueuedConnection);
    return;
  }
  const std::optional<TranslatedEvent> translated = LibVlcEventTranslation::Translate(*event);
  if (!translated) return;
  // The seek count is taken now, not when the queued call runs. A time stamped with count 2 is
  // dropped by Forward if a seek has since made it 3, so the clock doesn't jump back.
  const EventOrigin origin{player->generation, player->seeks};
  QMetaObject::invokeMethod(
      player->engineThread,
      [target, origin, translated = *translated] {
        target->Forward(origin, translated.event, translated.value);
      },
      Qt::QueuedConnection);
}

}  // namespace

namespace LibVlcEventTranslation {

std::optional<TranslatedEvent> Translate(const libvlc_event_t& event) {
  switch (event.type) {
    case libvlc_MediaPlayerPlaying: return TranslatedEvent{EngineEvent::Playing};
    case libvlc_MediaPlayerPaused: return TranslatedEvent{EngineEvent::Paused};
    case libvlc_MediaPlayerEndReached: return TranslatedEvent{EngineEvent::EndReached};
    case libvlc_MediaPlayerEncounteredError:
      return TranslatedEvent{EngineEvent::Error, qint64(EngineError::Unplayable)};
    case libvlc_MediaPlayerTimeChanged:
      return TranslatedEvent{EngineEvent::TimeChanged, event.u.media_player_time_changed.new_time};
    case libvlc_MediaPlayerLengthChanged:
      return TranslatedEvent{EngineEvent::LengthChanged, event.u.media_player_length_changed.new_length};
    case libvlc_MediaPlayerPositionChanged:
      return TranslatedEvent{EngineEvent::PositionChanged,
                             PositionEventValue(event.u.media_player_position_changed.new_position)};
    case libvlc_MediaPlayerVout:
      return TranslatedEvent{EngineEvent::VideoOutChanged, event.u.media_player_vout.new_count};
    // A closing sound output reports a volume below 0.
    case libvlc_MediaPlayerAudioVolume: {
      const float volume = event.u.media_player_audio_volume.volume;
      if (volume < 0) return std::nullopt;
      // libVLC gives the volume as a fraction, the engine counts in percent: 0.426 becomes 43,
      // rounded rather than cut off.
      return TranslatedEvent{EngineEvent::VolumeChanged, std::lround(volume * 100)};
    }
    default: return std::nullopt;
  }
}

void Attach(LibVlcPlayerLife& player) {
  auto* events = libvlc_media_player_event_manager(player.handle.get());
  // libVLC keeps this address, so the player must stay where it is while events can come; moving
  // the unique_ptr that owns it is fine.
  for (auto type : kPlayerEvents) libvlc_event_attach(events, type, &OnEvent, &player);
}

}  // namespace LibVlcEventTranslation
