// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/VideoNotice.h"

#include <QTimer>

#include "widgets/BarStyle.h"

VideoNotice::VideoNotice(QWidget* parent) : QLabel(parent), hideTimer_(new QTimer(this)) {
  setObjectName("VideoNotice");
  // Above the video's native window, as the cover is.
  setAttribute(Qt::WA_NativeWindow);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  BarStyle::Fill(this, BarStyle::kBarColor);
  // Starts from the palette as it stands after Fill, so only the text colour changes. The this->
  // is needed because the local variable hides the function of the same name.
  QPalette palette = this->palette();
  palette.setColor(QPalette::WindowText, QColor(220, 220, 220));
  setPalette(palette);
  setContentsMargins(10, 6, 10, 6);
  setWordWrap(true);
  hideTimer_->setSingleShot(true);
  hideTimer_->setInterval(kShownMs);
  connect(hideTimer_, &QTimer::timeout, this, &QWidget::hide);
  // An explicit hide keeps the notice from appearing empty when its parent is shown.
  hide();
}

void VideoNotice::Show(const QString& text) {
  setText(text);
  show();
  raise();
  // Starting a running timer restarts it, so a new message gets its full time even if it replaces
  // another.
  hideTimer_->start();
}
