// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/BottomBar.h"

#include <QHBoxLayout>

#include "widgets/BarButton.h"
#include "widgets/BarStyle.h"
#include "widgets/Picture.h"
#include "widgets/PositionBar.h"
#include "widgets/VolumeSlider.h"

namespace {

// A handle rather than a button: it is dragged to resize the window.
Picture* MakeGrip(QWidget* parent) {
  auto* grip = new Picture(parent);
  grip->SetPicture(":/assets/grip.svg");
  grip->setCursor(Qt::PointingHandCursor);
  grip->setToolTip(QObject::tr("Fenster anpassen"));
  grip->setAccessibleName(QObject::tr("Fenster anpassen"));
  grip->setFixedSize(16, 16);
  return grip;
}

}  // namespace

BottomBar::BottomBar(QWidget* parent) : QWidget(parent) {
  setObjectName("Panel2");
  // The offsets given to AddAt below are chosen within this height: a 12 pixel button set 11 down
  // leaves 12 pixels under it.
  setFixedHeight(kHeight);
  BarStyle::Fill(this, BarStyle::kBarColor);
  Image1 = new BarButton(this, ":/assets/play.svg", tr("Abspielen"));
  Image1->setObjectName("Image1");
  Image2 = new BarButton(this, ":/assets/pause.svg", tr("Pause"));
  Image2->setObjectName("Image2");
  // BarButton scales its icon to the button, so this also sets the size of the pictures.
  for (QWidget* button : std::initializer_list<QWidget*>{Image1, Image2}) button->setFixedSize(12, 12);
  BGRAFlashProgressBar1 = new PositionBar(this);
  BGRAFlashProgressBar1->setObjectName("BGRAFlashProgressBar1");
  BGRAFlashProgressBar1->setToolTip(tr("Position"));
  BGRAFlashProgressBar1->setAccessibleName(tr("Position"));
  BGRAFlashProgressBar1->setFixedHeight(12);
  BCFluentSlider1 = new VolumeSlider(this);
  BCFluentSlider1->setObjectName("BCFluentSlider1");
  BCFluentSlider1->setToolTip(tr("Lautstärke"));
  BCFluentSlider1->setAccessibleName(tr("Lautstärke"));
  BCFluentSlider1->setFixedSize(68, 32);
  Image7 = MakeGrip(this);
  Image7->setObjectName("Image7");

  // Every control passes the moves it does not use on to the bar, which resizes and reveals the pointer.
  for (QWidget* control : findChildren<QWidget*>()) control->setMouseTracking(true);

  // Margins, gaps and the fixed controls take 158 pixels together, so in a bar 500 wide the
  // position bar gets 342.
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(10, 0, 2, 0);
  row->setSpacing(0);
  BarStyle::AddAt(row, Image1, 11);
  row->addSpacing(18);
  BarStyle::AddAt(row, Image2, 11);
  row->addSpacing(8);
  // The only control with a stretch factor: it takes up the spare width, while the others keep
  // their fixed sizes.
  BarStyle::AddAt(row, BGRAFlashProgressBar1, 10, 1);
  row->addSpacing(5);
  BarStyle::AddAt(row, BCFluentSlider1, 1);
  row->addSpacing(7);
  // 17 pixels down plus its height of 16 ends 2 pixels above the bar's bottom, matching the right
  // margin of 2.
  BarStyle::AddAt(row, Image7, 17);
  // The clicks are passed on as the bar's own signals, so that users of the bar need not know its
  // buttons.
  connect(Image1, &QAbstractButton::clicked, this, &BottomBar::PlayClicked);
  connect(Image2, &QAbstractButton::clicked, this, &BottomBar::PauseClicked);
}

// Defined here rather than in the header, where Picture is only declared and its conversion to
// QWidget would not compile.
QWidget* BottomBar::Grip() const { return Image7; }
