// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QWidget;

// Tells whether a widget has been painted since the watch was made. Qt hands a window's painted
// pixels to the X server right after painting, so from then on a grab of the screen shows them:
// a test waits for the paint instead of for a fixed time.
class PaintWatch : public QObject {
 public:
  explicit PaintWatch(QWidget* widget);

  bool Painted() const { return painted_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool painted_ = false;
};
