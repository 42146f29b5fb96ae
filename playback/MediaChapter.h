// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>

// A chapter of a file: where it starts, and its name, empty where the file gives none.
struct MediaChapter {
  qint64 startMs = 0;
  QString name;

  bool operator==(const MediaChapter&) const = default;
};
