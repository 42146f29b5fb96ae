// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/CoverPanel.h"

#include <QGridLayout>
#include <QLabel>

#include "widgets/BarStyle.h"
#include "widgets/Picture.h"

namespace {

QLabel* MakeHint(QWidget* parent) {
  auto* hint = new QLabel(QObject::tr("Datei hierher ziehen"), parent);
  hint->setAlignment(Qt::AlignCenter);
  // Presses, moves and drops reach the cover under it.
  hint->setAttribute(Qt::WA_TransparentForMouseEvents);
  QPalette palette = hint->palette();
  palette.setColor(QPalette::WindowText, QColor(243, 243, 243));
  hint->setPalette(palette);
  QFont font = hint->font();
  font.setPixelSize(13);
  hint->setFont(font);
  hint->setFixedHeight(18);
  return hint;
}

}  // namespace

CoverPanel::CoverPanel(QWidget* parent) : QWidget(parent) {
  setObjectName("cover");
  setFixedSize(170, 90);
  BarStyle::Fill(this, Qt::black);
  // The cover must stay above the video's native window, so it needs a native window too.
  setAttribute(Qt::WA_NativeWindow);
  coverPicture_ = new Picture(this);
  coverPicture_->setObjectName("coverPicture");
  coverPicture_->SetPicture(":/assets/cover.svg");
  // Its moves go on to the panel, which reveals the pointer.
  coverPicture_->setMouseTracking(true);
  hintLabel_ = MakeHint(this);
  hintLabel_->setObjectName("hintLabel");
  auto* layers = new QGridLayout(this);
  layers->setContentsMargins(0, 0, 0, 0);
  layers->addWidget(coverPicture_, 0, 0);
  auto* hintRow = new QVBoxLayout;
  hintRow->addSpacing(2);
  hintRow->addWidget(hintLabel_);
  hintRow->addStretch();
  layers->addLayout(hintRow, 0, 0);
}

void CoverPanel::ShowHint(bool shown) { hintLabel_->setVisible(shown); }
