// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/VideoView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStackedLayout>

#include "platform/WindowReveal.h"

VideoView::VideoView(QWidget* parent) : QWidget(parent), surfaces_(new QStackedLayout(this)) {
  setAttribute(Qt::WA_NativeWindow);
  surfaces_->setContentsMargins(0, 0, 0, 0);
  // A surface under the newest one shows wherever that has nothing on show yet.
  surfaces_->setStackingMode(QStackedLayout::StackAll);
  setAutoFillBackground(true);
  QPalette black = palette();
  black.setColor(QPalette::Window, Qt::black);
  setPalette(black);
  setMouseTracking(true);
}

// A surface takes no input of its own: presses, moves and drops go on to the video area.
QWidget* VideoView::AddSurface() {
  auto* surface = new QWidget(this);
  surface->setAttribute(Qt::WA_NativeWindow);
  surface->setMouseTracking(true);
  surfaces_->addWidget(surface);
  still_ = {};
  return surface;
}

WId VideoView::ShowNewSurface() {
  QWidget* surface = AddSurface();
  surfaces_->setCurrentWidget(surface);
  surface->raise();
  return surface->winId();
}

// The surfaces above it come down with their players, and the one left on top becomes the current one.
WId VideoView::ShowNewSurfaceUnderneath() {
  QWidget* surface = AddSurface();
  surface->lower();
  return surface->winId();
}

void VideoView::ShowSurfaces(bool shown) {
  for (int index = 0; index < surfaces_->count(); ++index) surfaces_->widget(index)->setVisible(shown);
}

void VideoView::ShowStill(const QImage& still) {
  still_ = still;
  ShowSurfaces(false);
  update();
}

void VideoView::ShowLivePicture() {
  still_ = {};
  ShowSurfaces(true);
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

QWidget* VideoView::FindSurface(WId surface) const {
  for (QWidget* candidate : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (candidate->internalWinId() == surface) return candidate;
  }
  return nullptr;
}

// Hidden before its player stops: once that player's window in it is gone, Qt would paint it black.
// The surfaces it uncovers keep its last picture until their players draw the next one.
void VideoView::HideSurface(WId surface) {
  QWidget* leaving = FindSurface(surface);
  if (!leaving || surfaces_->indexOf(leaving) < 0) return;
  for (int index = 0; index < surfaces_->count(); ++index) {
    QWidget* staying = surfaces_->widget(index);
    if (staying != leaving) WindowReveal::KeepScreenContents(staying->internalWinId());
  }
  surfaces_->removeWidget(leaving);  // which hides it
}

void VideoView::DestroySurface(WId surface) { delete FindSurface(surface); }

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
