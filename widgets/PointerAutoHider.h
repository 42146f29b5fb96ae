// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>

class QTimer;
class QWidget;

// Hides the pointer after five quiet seconds over the picture; a move over the picture brings it
// back and counts again, a move over one of the other controls given only brings it back.
class PointerAutoHider : public QObject {
  Q_OBJECT

 public:
  PointerAutoHider(QWidget* picture, const QList<QWidget*>& revealingControls, QObject* parent);

  // The quiet time is over.
  void HideIdlePointer();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* picture_;
  QTimer* pointerHideTimer_ = nullptr;
};
