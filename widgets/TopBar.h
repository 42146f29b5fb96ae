// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class BarButton;
class QLabel;

// The bar above the video: time and length, the video's size, minimise and close.
class TopBar : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kHeight = 20;

  explicit TopBar(QWidget* parent);

  void ShowTime(const QString& text);
  void ShowSize(const QString& text);

 signals:
  void MinimiseClicked();
  void CloseClicked();

 private:
  QLabel* LabelZeit = nullptr;     // time and length
  QLabel* LabelGroesse = nullptr;  // video size
  BarButton* Image6 = nullptr;     // minimise button
  BarButton* Image4 = nullptr;     // close button
};
