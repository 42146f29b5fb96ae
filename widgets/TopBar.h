// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class BarButton;
class QLabel;

// The bar above the video: time and length, the video's size, minimise and close.
class TopBar : public QWidget {
  Q_OBJECT

 public:
  // With the usual text size; larger text makes the bar higher.
  static constexpr int kHeight = 20;

  explicit TopBar(QWidget* parent);

  void ShowTime(const QString& text);
  void ShowSize(const QString& text);

 signals:
  void MinimiseClicked();
  void CloseClicked();

 private:
  QLabel* timeLabel_ = nullptr;  // time and length
  QLabel* sizeLabel_ = nullptr;
  BarButton* minimiseButton_ = nullptr;
  BarButton* closeButton_ = nullptr;
};
