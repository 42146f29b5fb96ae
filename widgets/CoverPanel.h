// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class Picture;
class QLabel;

// The picture over the video's corner while no picture plays, with the hint how to open a file.
class CoverPanel : public QWidget {
  Q_OBJECT

 public:
  explicit CoverPanel(QWidget* parent);

  // The hint belongs to the empty start; after a file it would only be in the way.
  void ShowHint(bool shown);

 private:
  Picture* coverPicture_ = nullptr;
  QLabel* hintLabel_ = nullptr;  // how to open a file, over the cover picture
};
