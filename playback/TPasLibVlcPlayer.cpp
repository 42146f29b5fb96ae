// SPDX-License-Identifier: GPL-3.0-or-later
#include "playback/TPasLibVlcPlayer.h"

#include <QMouseEvent>
#include <QStackedLayout>

TPasLibVlcPlayer::TPasLibVlcPlayer(QWidget* parent) : QWidget(parent), surfaces_(new QStackedLayout(this)) {
  setAttribute(Qt::WA_NativeWindow);
  surfaces_->setContentsMargins(0, 0, 0, 0);
  setAutoFillBackground(true);
  QPalette black = palette();
  black.setColor(QPalette::Window, Qt::black);
  setPalette(black);
  setMouseTracking(true);
}

// A surface takes no input of its own: presses, moves and drops go on to the video area.
WId TPasLibVlcPlayer::ShowNewSurface() {
  auto* surface = new QWidget(this);
  surface->setAttribute(Qt::WA_NativeWindow);
  surface->setMouseTracking(true);
  surfaces_->addWidget(surface);
  surfaces_->setCurrentWidget(surface);
  return surface->winId();
}

void TPasLibVlcPlayer::DestroySurface(WId surface) {
  for (int index = 0; index < surfaces_->count(); ++index) {
    QWidget* candidate = surfaces_->widget(index);
    if (candidate->internalWinId() == surface) return delete candidate;
  }
}

void TPasLibVlcPlayer::mousePressEvent(QMouseEvent* event) {
  emit MouseDown(event->button(), event->position().toPoint());
}

void TPasLibVlcPlayer::mouseMoveEvent(QMouseEvent* event) {
  emit MouseMove(event->buttons(), event->position().toPoint());
}

void TPasLibVlcPlayer::mouseDoubleClickEvent(QMouseEvent* event) {
  // Qt turns the second press of a double click into this event; it still counts as a press.
  emit MouseDown(event->button(), event->position().toPoint());
  emit DblClick();
}
