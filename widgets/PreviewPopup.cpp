// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/PreviewPopup.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <algorithm>

#include "widgets/DarkPalette.h"

PreviewPopup::PreviewPopup(QWidget* parent) : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint) {
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setPalette(DarkPalette::Palette());
}

void PreviewPopup::ShowPicture(const QImage& picture, QPoint anchor) {
  picture_ = picture;
  resize(picture.size() + QSize(2 * kFrame, 2 * kFrame));
  Follow(anchor);
  show();
  update();
}

void PreviewPopup::Follow(QPoint anchor) {
  QRect placed(QPoint(anchor.x() - width() / 2, anchor.y() - kGap - height()), size());
  const QScreen* screen = QGuiApplication::screenAt(anchor);
  if (!screen) screen = QGuiApplication::primaryScreen();
  const QRect room = screen->geometry();
  placed.moveLeft(std::clamp(placed.left(), room.left(), room.right() + 1 - placed.width()));
  placed.moveTop(std::clamp(placed.top(), room.top(), room.bottom() + 1 - placed.height()));
  move(placed.topLeft());
}

void PreviewPopup::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Window));
  painter.setPen(palette().color(QPalette::Light));
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  painter.drawImage(QPoint(kFrame, kFrame), picture_);
}
