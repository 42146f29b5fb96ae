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
  // 17 pixels down plus these 16 end 2 above the bottom of the 35-pixel bar, the same gap as the
  // row's right margin.
  grip->setFixedSize(16, 16);
  return grip;
}

}  // namespace

BottomBar::BottomBar(QWidget* parent) : QWidget(parent) {
  setObjectName("bottomBar");
  setFixedHeight(kHeight);
  BarStyle::Fill(this, BarStyle::kBarColor);
  playButton_ = new BarButton(this, ":/assets/play.svg", tr("Abspielen"));
  playButton_->setObjectName("playButton");
  pauseButton_ = new BarButton(this, ":/assets/pause.svg", tr("Pause"));
  pauseButton_->setObjectName("pauseButton");
  // BarButton matches its icon size to its own size on every resize, so this also sets the size of
  // the drawn picture.
  for (QWidget* button : std::initializer_list<QWidget*>{playButton_, pauseButton_})
    button->setFixedSize(12, 12);
  positionBar_ = new PositionBar(this);
  positionBar_->setObjectName("positionBar");
  positionBar_->setToolTip(tr("Position"));
  positionBar_->setAccessibleName(tr("Position"));
  positionBar_->setFixedHeight(12);
  volumeSlider_ = new VolumeSlider(this);
  volumeSlider_->setObjectName("volumeSlider");
  volumeSlider_->setToolTip(tr("Lautstärke"));
  volumeSlider_->setAccessibleName(tr("Lautstärke"));
  volumeSlider_->setFixedSize(68, 32);
  // The controls must all exist before the loop below, as findChildren returns only the children
  // present at that moment.
  sizeGrip_ = MakeGrip(this);
  sizeGrip_->setObjectName("sizeGrip");

  // Every control passes the moves it does not use on to the bar, which resizes and reveals the pointer.
  for (QWidget* control : findChildren<QWidget*>()) control->setMouseTracking(true);

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(10, 0, 2, 0);
  row->setSpacing(0);
  BarStyle::AddAt(row, playButton_, 11);
  row->addSpacing(18);
  BarStyle::AddAt(row, pauseButton_, 11);
  row->addSpacing(8);
  // The only stretch in the row, so the position bar takes all the width the others leave.
  // Everything else adds up to 158 pixels, so a 320-pixel bar gives it 162.
  BarStyle::AddAt(row, positionBar_, 10, 1);
  row->addSpacing(5);
  BarStyle::AddAt(row, volumeSlider_, 1);
  row->addSpacing(7);
  BarStyle::AddAt(row, sizeGrip_, 17);
  // A mouse click and Enter on a focused button both arrive here, since BarButton turns Enter into
  // click().
  connect(playButton_, &QAbstractButton::clicked, this, &BottomBar::PlayClicked);
  connect(pauseButton_, &QAbstractButton::clicked, this, &BottomBar::PauseClicked);
}

// Defined here because turning a Picture into a QWidget needs its full type, which the header only
// declares.
QWidget* BottomBar::Grip() const { return sizeGrip_; }

void BottomBar::ShowPlaybackState(const QString& state) {
  // Each button keeps its own name before the shared state, as in "Pause (Wiedergabe läuft)"; an
  // empty state leaves the name alone.
  for (BarButton* button : {playButton_, pauseButton_}) button->ShowState(state);
}
