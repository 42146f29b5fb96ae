// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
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
  WId ShowNewSurfaceUnderneath() override;
  void HideSurface(WId surface) override;
  void DestroySurface(WId surface) override;
  // No live picture: the surfaces step aside for a still (a sound file's cover), or for black when
  // the still is empty, so that nothing stale stays and menus over it leave no marks. The next
  // surface ends it, as does the engine's report of a picture.
  void ShowStill(const QImage& still);
  void ShowLivePicture();

 signals:
  void MouseDown(Qt::MouseButton button, QPoint pos);
  void MouseMove(Qt::MouseButtons buttons, QPoint pos);
  void DblClick();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QWidget* AddSurface();
  QWidget* FindSurface(WId surface) const;
  void ShowSurfaces(bool shown);

  // The one on top belongs to the newest player; a surface whose player is going has left the stack.
  QStackedLayout* surfaces_ = nullptr;
  QImage still_;
};
