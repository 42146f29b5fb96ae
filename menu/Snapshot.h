// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "playback/EngineBackend.h"

namespace Snapshot {

// Saves the picture the engine shows as "Kinorama.jpg" in the folder; false when nothing was saved.
bool SaveAsJpeg(EngineBackend& engine, const QString& folder);

}  // namespace Snapshot
