// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/TopBar.h"

#include <QHBoxLayout>
#include <QLabel>

#include "widgets/BarButton.h"
#include "widgets/BarStyle.h"

TopBar::TopBar(QWidget* parent) : QWidget(parent) {
  setObjectName("Panel3");
  // Fixed, so the window's layout can neither stretch nor squeeze the bar.
  setFixedHeight(kHeight);
  BarStyle::Fill(this, BarStyle::kBarColor);
  LabelZeit = BarStyle::MakeLabel(this, "00:00:00 - 00:00:00");
  LabelZeit->setObjectName("LabelZeit");
  // The first arg() fills %1 and the second %2, giving "Größe: 3840x2160" until ShowSize replaces
  // it.
  LabelGroesse = BarStyle::MakeLabel(this, tr("Größe: %1x%2").arg(3840).arg(2160));
  LabelGroesse->setObjectName("LabelGroesse");
  Image6 = new BarButton(this, ":/assets/minimize.svg", tr("Minimieren"));
  Image6->setObjectName("Image6");
  Image4 = new BarButton(this, ":/assets/close.svg", tr("Schließen"));
  Image4->setObjectName("Image4");
  for (QWidget* control : std::initializer_list<QWidget*>{Image6, Image4}) control->setFixedSize(12, 12);
  for (QLabel* label : {LabelZeit, LabelGroesse}) {
    label->setFixedHeight(kHeight);
    // The text sits a pixel above the bar's middle.
    label->setContentsMargins(0, 0, 0, 2);
    // A drag that begins on a text moves nothing.
    label->setAttribute(Qt::WA_NoMousePropagation);
  }

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(5, 0, 6, 0);
  row->setSpacing(0);
  row->addWidget(LabelZeit);
  row->addSpacing(8);
  row->addWidget(LabelGroesse);
  // The stretch takes all spare width, which keeps the texts at the left end and the two buttons
  // at the right.
  row->addStretch();
  BarStyle::AddAt(row, Image6, 4);
  row->addSpacing(18);
  BarStyle::AddAt(row, Image4, 4);
  // Clicks are only passed on as the bar's own signals; the window's owner has to connect them for
  // anything to be minimised or closed.
  connect(Image6, &QAbstractButton::clicked, this, &TopBar::MinimiseClicked);
  connect(Image4, &QAbstractButton::clicked, this, &TopBar::CloseClicked);
}

// Shown as given; the caller formats both time and length.
void TopBar::ShowTime(const QString& text) { LabelZeit->setText(text); }

// Replaces the whole text, so the caller has to supply the "Größe:" caption along with the
// numbers.
void TopBar::ShowSize(const QString& text) { LabelGroesse->setText(text); }
