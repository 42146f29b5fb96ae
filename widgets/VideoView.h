// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include "playback/VideoSurfaces.h"

class QStackedLayout;

// The video area: it lends each of the engine's players a native X11 window of its own for the
// picture, and reports its own mouse input, since the engine is told to leave mouse and keys alone.
class VideoView : public QWidget, public VideoSurfaces {
  Q_OBJECT

 public:
  explicit VideoView(QWidget* parent);

  WId ShowNewSurface() override;
  void DestroySurface(WId surface) override;

 signals:
  void MouseDown(Qt::MouseButton button, QPoint pos);
  void MouseMove(Qt::MouseButtons buttons, QPoint pos);
  void DblClick();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  QStackedLayout* surfaces_ = nullptr;  // the one on top belongs to the newest player
};
