// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QString>
#include <optional>

#include "control/MediaOpener.h"
#include "playback/EngineBackend.h"

// What the user reads about files that did not open: the one that cannot play or is not there, by
// its name, and the entries that lists left out.
class OpeningNotices {
  Q_DECLARE_TR_FUNCTIONS(OpeningNotices)

 public:
  // "Nicht abspielbar: name.mkv", "Nicht gefunden: name.mkv".
  static QString FileFailed(EngineError reason, const QString& path);
  // Nothing when the lists opened left nothing out.
  static std::optional<QString> LeftOut(const MediaOpener::Files& opened);
};
