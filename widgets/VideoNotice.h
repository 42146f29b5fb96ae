// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>

class QTimer;

// A short message over the video, in the bars' colours, for what an action did where nothing else
// shows it; it goes by itself after two seconds. It keeps within the video's width, a path in it
// shortened in its middle rather than broken.
class VideoNotice : public QLabel {
  Q_OBJECT

 public:
  static constexpr int kShownMs = 2000;

  explicit VideoNotice(QWidget* parent);

  void Show(const QString& text);

 private:
  int AvailableWidth() const;

  QTimer* hideTimer_ = nullptr;
};
