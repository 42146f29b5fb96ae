// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFocusFrame>
#include <QList>

// The keyboard's focus among the controls of the bars: a ring just outside the focused control, in
// a light blue that stands out from the dark bars (and from the selection's blue). It shows once the
// focus has moved by keyboard, as the style's own focus marks do, so that a mouse user never sees it.
class FocusRing : public QFocusFrame {
  Q_OBJECT

 public:
  static inline const QColor kColour{120, 185, 255};
  static constexpr int kWidth = 2;

  // Follows the focus into the children of the containers.
  FocusRing(const QList<QWidget*>& containers, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void Follow(QWidget* focused);

  QList<QWidget*> containers_;
};
