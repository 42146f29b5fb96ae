// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QToolButton>

// A flat button of the bars: its SVG picture fills it, with nothing drawn around it on the dark bar.
// The tooltip is also its accessible name.
class BarButton : public QToolButton {
  Q_OBJECT
 public:
  BarButton(QWidget* parent, const QString& picture, const QString& tooltip);

  // What the button's press works on is in this state (e.g. "Wiedergabe läuft"): the tooltip and the
  // accessible description tell it. Empty: only the name.
  void ShowState(const QString& state);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
};
