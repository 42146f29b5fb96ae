// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/TopBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <algorithm>

#include "widgets/BarButton.h"
#include "widgets/BarStyle.h"

// Builds a fixed-height row with two texts on the left and two buttons on the right. Button clicks
// leave as the bar's own signals, so whoever listens decides what happens to the window. The texts
// set here stand until ShowTime and ShowSize replace them.
TopBar::TopBar(QWidget* parent) : QWidget(parent) {
  setObjectName("topBar");
  BarStyle::Fill(this, BarStyle::kBarColor);
  timeLabel_ = BarStyle::MakeLabel(this, "00:00:00 - 00:00:00");
  timeLabel_->setObjectName("timeLabel");
  sizeLabel_ = BarStyle::MakeLabel(this, tr("Größe: %1x%2").arg(3840).arg(2160));
  sizeLabel_->setObjectName("sizeLabel");
  minimiseButton_ = new BarButton(this, ":/assets/minimize.svg", tr("Minimieren"));
  minimiseButton_->setObjectName("minimiseButton");
  closeButton_ = new BarButton(this, ":/assets/close.svg", tr("Schließen"));
  closeButton_->setObjectName("closeButton");
  for (QWidget* control : std::initializer_list<QWidget*>{minimiseButton_, closeButton_})
    control->setFixedSize(12, 12);
  // The text sits a pixel above the bar's middle.
  constexpr int kTextLift = 2;
  // A font 15 high needs 17 and keeps the usual 20; one 24 high makes the bar 26.
  const int height = std::max(kHeight, timeLabel_->fontMetrics().height() + kTextLift);
  setFixedHeight(height);
  for (QLabel* label : {timeLabel_, sizeLabel_}) {
    label->setFixedHeight(height);
    // The margin at the bottom shortens the space the text is centred in by 2, which raises its
    // middle by 1.
    label->setContentsMargins(0, 0, 0, kTextLift);
    // A drag that begins on a text moves nothing.
    label->setAttribute(Qt::WA_NoMousePropagation);
  }

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(5, 0, 6, 0);
  row->setSpacing(0);
  row->addWidget(timeLabel_);
  row->addSpacing(8);
  row->addWidget(sizeLabel_);
  // The stretch takes up the spare width, so the buttons stay at the right end when a text grows
  // or shrinks.
  row->addStretch();
  BarStyle::AddAt(row, minimiseButton_, 4);
  row->addSpacing(18);
  BarStyle::AddAt(row, closeButton_, 4);
  connect(minimiseButton_, &QAbstractButton::clicked, this, &TopBar::MinimiseClicked);
  connect(closeButton_, &QAbstractButton::clicked, this, &TopBar::CloseClicked);
}

void TopBar::ShowTime(const QString& text) { timeLabel_->setText(text); }

void TopBar::ShowSize(const QString& text) { sizeLabel_->setText(text); }
