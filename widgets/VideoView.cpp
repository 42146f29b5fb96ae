// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/VideoView.h"

#include <QMouseEvent>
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
  return surface->winId();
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
