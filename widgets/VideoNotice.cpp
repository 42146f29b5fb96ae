// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/VideoNotice.h"

#include <QTimer>

#include "widgets/BarStyle.h"
#include "widgets/NoticeText.h"

VideoNotice::VideoNotice(QWidget* parent) : QLabel(parent), hideTimer_(new QTimer(this)) {
  setObjectName("VideoNotice");
  // Above the video's native window, as the cover is.
  setAttribute(Qt::WA_NativeWindow);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  BarStyle::Fill(this, BarStyle::kBarColor);
  QPalette palette = this->palette();
  palette.setColor(QPalette::WindowText, QColor(220, 220, 220));
  setPalette(palette);
  setContentsMargins(10, 6, 10, 6);
  // Lines are broken by NoticeText, which knows a path from words.
  setWordWrap(false);
  hideTimer_->setSingleShot(true);
  hideTimer_->setInterval(kShownMs);
  connect(hideTimer_, &QTimer::timeout, this, &QWidget::hide);
  hide();
}

void VideoNotice::Show(const QString& text) {
  setText(NoticeText::Fit(text, fontMetrics(), AvailableWidth()));
  setAccessibleName(text);  // whole, as a screen reader has the room
  show();
  raise();
  hideTimer_->start();
}

// The video's width, less a little room on each side and the notice's own margins.
int VideoNotice::AvailableWidth() const {
  constexpr int kSideRoom = 8;
  const QMargins margins = contentsMargins();
  return parentWidget()->contentsRect().width() - 2 * kSideRoom - margins.left() - margins.right();
}
