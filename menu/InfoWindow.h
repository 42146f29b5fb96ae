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

  QFrame* Panel1 = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* LabelVersion = nullptr;
  QLabel* Image1 = nullptr;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};
