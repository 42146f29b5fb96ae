// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// What a file says about itself; a text is empty where the file says nothing.
struct MediaTags {
  QString title;
  QString artist;
  QString album;
  QString artUrl;  // a picture of the file the engine found, as a URL

  bool operator==(const MediaTags&) const = default;
};
