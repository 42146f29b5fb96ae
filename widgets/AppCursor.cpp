// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/AppCursor.h"

#include <QApplication>

namespace AppCursor {

// Keeps no state of its own but reads Qt's stack of override cursors: Hide pushes a blank cursor
// unless one is on top, and Reveal pops until the top is not blank.
bool IsHidden() {
  const QCursor* cursor = QApplication::overrideCursor();
  return cursor && cursor->shape() == Qt::BlankCursor;
}

void Hide() {
  if (!IsHidden()) QApplication::setOverrideCursor(Qt::BlankCursor);
}

void Reveal() {
  while (IsHidden()) QApplication::restoreOverrideCursor();
}

}  // namespace AppCursor
