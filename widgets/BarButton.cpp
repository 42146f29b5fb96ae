// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/BarButton.h"

#include <QIcon>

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
