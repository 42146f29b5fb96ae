// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <atomic>
#include <memory>

#include "playback/LibVlcOwners.h"
#include "playback/PlayerEventTarget.h"

// One player and what the engine knows of its file, from its creation until a worker has stopped
// and released it. Shared with libVLC's threads, which reach the engine through the target.
struct LibVlcPlayerLife {
  PlayerEventTarget* target = nullptr;
  QObject* engineThread = nullptr;  // takes what libVLC's threads queue for the engine
  LibVlcPlayer handle;
  LibVlcMedia measuring;  // the file whose picture size is read before it starts
  int generation = 0;
  bool hasMedia = false;
  WId window = 0;
  std::atomic<int> seeks = 0;  // a time reported before the latest seek is no longer true
  // libVLC names an added subtitle file "Track 1": its name is kept for the track libVLC adds next,
  // with the file's own track it stands in for, if any.
  struct AddedSubtitle {
    QString name;
    int standsInFor = -1;
  };
  QList<AddedSubtitle> subtitlesToName;
  QHash<int, QString> subtitleFileNames;  // by track id
  QHash<int, int> standIns;               // the added track by the file's own track

  // What a fresh player carries over from the one before.
  struct Settings {
    int volume = -1;  // none set yet
    float rate = 1;
  };
  // Null when libVLC makes no player.
  static std::unique_ptr<LibVlcPlayerLife> Create(libvlc_instance_t* instance, PlayerEventTarget* target,
                                                  QObject* engineThread, int generation, Settings settings);
};
