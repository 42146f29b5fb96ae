// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

// A small frameless picture above the pointer with the pointer's time under it, as the tooltip tells
// it, framed in the player's dark colours; it takes no focus and no clicks.
class PreviewPopup : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kFrame = 2;
  static constexpr int kGap = 4;  // between the popup and what the pointer hovers

  explicit PreviewPopup(QWidget* parent);

  // anchor: on the screen, the pointer's x on the top edge of what it hovers. The popup stands
  // above it, centred on its x, and kept on the screen.
  void ShowPicture(const QImage& picture, const QString& time, QPoint anchor);
  void Follow(const QString& time, QPoint anchor);  // a popup on show moves along

  // Where the time stands, under the picture.
  QRect TimeArea() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage picture_;
  QString time_;
};
