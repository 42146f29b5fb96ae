// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/FocusRing.h"

#include <QApplication>
#include <QPainter>

FocusRing::FocusRing(const QList<QWidget*>& containers, QWidget* parent)
    : QFocusFrame(parent), containers_(containers) {
  setObjectName("focusRing");
  hide();  // until a control has the focus
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { Follow(now); });
}

void FocusRing::Follow(QWidget* focused) {
  const bool inContainer = focused && containers_.contains(focused->parentWidget());
  setWidget(inContainer && focused->window()->testAttribute(Qt::WA_KeyboardFocusChange) ? focused : nullptr);
}

// The frame lies around the control, so the ring fills its margin and covers nothing of the control.
void FocusRing::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(QPen(kColour, kWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(QRectF(rect()).adjusted(kWidth / 2.0, kWidth / 2.0, -kWidth / 2.0, -kWidth / 2.0));
}
