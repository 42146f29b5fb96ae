// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>
#include <optional>

#include "playback/EngineBackend.h"

struct libvlc_event_t;
struct LibVlcPlayerLife;

// The one place where libVLC's player events become the engine's events.
namespace LibVlcEventTranslation {

struct TranslatedEvent {
  EngineEvent event;
  qint64 value = 0;
};

// Nothing for an event the engine does not pass on as it is (a stop, an added track, a closing
// sound output's volume).
std::optional<TranslatedEvent> Translate(const libvlc_event_t& event);

// Subscribes to the player's events for as long as its handle lives.
void Attach(LibVlcPlayerLife& player);

}  // namespace LibVlcEventTranslation
