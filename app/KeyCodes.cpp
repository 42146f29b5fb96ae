// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/KeyCodes.h"

#include <Qt>

namespace KeyCodes {

quint16 FromQtKey(int qtKey) {
  switch (qtKey) {
    case Qt::Key_Escape: return kEscape;
    case Qt::Key_Space: return kSpace;
    case Qt::Key_Left: return kLeft;
    case Qt::Key_Up: return kUp;
    case Qt::Key_Right: return kRight;
    case Qt::Key_Down: return kDown;
    default:
      // Letters and digits share their codes with Qt; everything else just has to be non-zero.
      if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z))
        return quint16(qtKey);
      return kOther;
  }
}

}  // namespace KeyCodes
