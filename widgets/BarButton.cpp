// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/BarButton.h"

#include <QIcon>
#include <QKeyEvent>

// Builds a borderless tool button from a picture and a text, and sets the icon size to the
// button's size at each resize, since QToolButton does not scale its icon with itself.
BarButton::BarButton(QWidget* parent, const QString& picture, const QString& tooltip) : QToolButton(parent) {
  setIcon(QIcon(picture));
  setToolTip(tooltip);
  setAccessibleName(tooltip);
  setCursor(Qt::PointingHandCursor);
  setAutoRaise(true);
  setStyleSheet("QToolButton { border: none; padding: 0px; background: transparent; }");
}

void BarButton::ShowState(const QString& state) {
  setAccessibleDescription(state);
  setToolTip(state.isEmpty() ? accessibleName() : tr("%1 (%2)").arg(accessibleName(), state));
}

void BarButton::resizeEvent(QResizeEvent* event) {
  QToolButton::resizeEvent(event);
  setIconSize(size());
}

// Space is the player's play and pause wherever the focus is, so Enter presses a focused button.
void BarButton::keyPressEvent(QKeyEvent* event) {
  if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
    return QToolButton::keyPressEvent(event);
  click();
}
