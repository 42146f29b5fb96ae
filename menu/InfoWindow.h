// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QFrame;
class QLabel;

// The info window: the product name, its version and the keys that control playback. Esc closes it.
class InfoWindow : public QWidget {
  Q_OBJECT

 public:
  InfoWindow();

  QFrame* Frame() const { return frame_; }
  QLabel* Title() const { return titleLabel_; }
  QLabel* KeysPicture() const { return keysPicture_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QFrame* frame_ = nullptr;
  QLabel* titleLabel_ = nullptr;
  QLabel* versionLabel_ = nullptr;
  QLabel* keysPicture_ = nullptr;
};
