// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSvgRenderer>
#include <QWidget>

// SVG picture from the resources that reacts to clicks like a button.
// Mouse moves are left unhandled so they reach the owner.
class Picture : public QWidget {
  Q_OBJECT
 public:
  explicit Picture(QWidget* parent = nullptr);

  void SetPicture(const QString& resourcePath);

 signals:
  void Click();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QRectF FittedArea() const;

  QSvgRenderer renderer;
  bool pressed = false;
};
