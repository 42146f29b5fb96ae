// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/PreviewPopup.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QToolTip>
#include <algorithm>

#include "widgets/DarkPalette.h"

// Shows a picture with a time strip below it in a window that neither activates nor catches the
// mouse. ShowPicture sizes the popup to the picture and shows it; Follow then moves it and swaps
// the time. Painting and partial updates share TimeArea, so the strip that is invalidated is the
// one that is drawn.
PreviewPopup::PreviewPopup(QWidget* parent) : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint) {
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setPalette(DarkPalette::Palette());
}

void PreviewPopup::ShowPicture(const QImage& picture, const QString& time, QPoint anchor) {
  picture_ = picture;
  const int timeHeight = QFontMetrics(QToolTip::font()).height() + 2 * kFrame;
  // A 160x90 picture with a font 16 high gives a strip of 20 and a popup of 164x114.
  resize(picture.deviceIndependentSize().toSize() + QSize(2 * kFrame, 2 * kFrame + timeHeight));
  time_ = time;
  // Comes after the resize, since Follow places the popup by its current width and height.
  Follow(time, anchor);
  show();
  update();
}

// Only the time is drawn again as the pointer moves: the picture stays until the next comes.
void PreviewPopup::Follow(const QString& time, QPoint anchor) {
  if (time != time_) {
    time_ = time;
    update(TimeArea());
  }
  // For a 164x114 popup, anchor (500, 300) gives the top left corner (418, 182).
  QRect placed(QPoint(anchor.x() - width() / 2, anchor.y() - kGap - height()), size());
  const QScreen* screen = QGuiApplication::screenAt(anchor);
  // An anchor that lies on no screen falls back to the primary one.
  if (!screen) screen = QGuiApplication::primaryScreen();
  const QRect room = screen->geometry();
  // QRect's right() is the last pixel, hence the + 1: on a screen 1920 wide starting at 0, a popup
  // 164 wide stops at x 1756.
  placed.moveLeft(std::clamp(placed.left(), room.left(), room.right() + 1 - placed.width()));
  placed.moveTop(std::clamp(placed.top(), room.top(), room.bottom() + 1 - placed.height()));
  move(placed.topLeft());
}

QRect PreviewPopup::TimeArea() const {
  const QSize shown = picture_.deviceIndependentSize().toSize();
  const int top = kFrame + shown.height();
  return QRect(kFrame, top, shown.width(), height() - kFrame - top);
}

void PreviewPopup::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Window));
  painter.setPen(palette().color(QPalette::Light));
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  painter.drawImage(QPoint(kFrame, kFrame), picture_);
  painter.fillRect(TimeArea(), palette().color(QPalette::ToolTipBase));
  painter.setPen(palette().color(QPalette::ToolTipText));
  painter.setFont(QToolTip::font());
  painter.drawText(TimeArea(), Qt::AlignCenter, time_);
}
