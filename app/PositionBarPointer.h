// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPoint>
#include <QString>
#include <optional>

class HoverPreview;
class PlaybackController;
class PositionBar;
class PreviewPopup;
class QImage;

// The pointer on the position bar: a press seeks there and a held button along the bar, as does a value
// a screen reader sets; the pointer tells the time under it, and the picture of that time once the hover
// preview has decoded it. When another file starts under a resting pointer, what it told of the file
// before goes at once, and it tells the new file's time and picture at the same place as soon as they
// are known.
class PositionBarPointer : public QObject {
  Q_OBJECT

 public:
  PositionBarPointer(PositionBar& bar, PreviewPopup& popup, PlaybackController& controller,
                     HoverPreview& preview);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SeekAt(Qt::MouseButton button, int x);
  void SeekToValue(int value);
  void Follow(Qt::MouseButtons buttons, int x);
  void Leave();
  void ShowPicture(const QImage& picture);
  void ForgetFile();
  void TellAgain();

  PositionBar& bar_;
  PreviewPopup& popup_;
  PlaybackController& controller_;
  HoverPreview& preview_;
  QPoint anchor_;                // the pointer's x on the bar's top edge, on the screen
  QString time_;                 // the pointer's time there
  std::optional<int> restingX_;  // on the bar, while the pointer is over it
};
