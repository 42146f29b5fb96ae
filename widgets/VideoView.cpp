// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/VideoView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStackedLayout>

VideoView::VideoView(QWidget* parent) : QWidget(parent), surfaces_(new QStackedLayout(this)) {
  setAttribute(Qt::WA_NativeWindow);
  surfaces_->setContentsMargins(0, 0, 0, 0);
  setAutoFillBackground(true);
  QPalette black = palette();
  black.setColor(QPalette::Window, Qt::black);
  setPalette(black);
  setMouseTracking(true);
}

// A surface takes no input of its own: presses, moves and drops go on to the video area.
WId VideoView::ShowNewSurface() {
  auto* surface = new QWidget(this);
  surface->setAttribute(Qt::WA_NativeWindow);
  surface->setMouseTracking(true);
  surfaces_->addWidget(surface);
  surfaces_->setCurrentWidget(surface);
  still_ = {};
  return surface->winId();
}

void VideoView::ShowStill(const QImage& still) {
  still_ = still;
  if (QWidget* surface = surfaces_->currentWidget()) surface->hide();
  update();
}

void VideoView::ShowLivePicture() {
  still_ = {};
  if (QWidget* surface = surfaces_->currentWidget()) surface->show();
  update();
}

void VideoView::paintEvent(QPaintEvent*) {
  if (still_.isNull()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  QRect fitted(QPoint(), still_.size().scaled(size(), Qt::KeepAspectRatio));
  fitted.moveCenter(rect().center());
  painter.drawImage(fitted, still_);
}

void VideoView::DestroySurface(WId surface) {
  for (int index = 0; index < surfaces_->count(); ++index) {
    QWidget* candidate = surfaces_->widget(index);
    if (candidate->internalWinId() == surface) return delete candidate;
  }
}

void VideoView::mousePressEvent(QMouseEvent* event) {
  emit MouseDown(event->button(), event->position().toPoint());
}

void VideoView::mouseMoveEvent(QMouseEvent* event) {
  emit MouseMove(event->buttons(), event->position().toPoint());
}

void VideoView::mouseDoubleClickEvent(QMouseEvent* event) {
  // Qt turns the second press of a double click into this event; it still counts as a press.
  emit MouseDown(event->button(), event->position().toPoint());
  emit DblClick();
}
