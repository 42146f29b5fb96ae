// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPalette>

// One dark look for every window of the program: the player's bars are dark, and so are its menus,
// tooltips, dialogs, scroll bars and list headers. Every text stands out from its background by a
// contrast of at least 4.5:1.
class DarkPalette {
 public:
  static QPalette Palette();
  // Fusion paints from the palette alone; a desktop's own style would keep its light colours.
  static void ApplyToApplication();
};
