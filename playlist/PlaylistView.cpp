// SPDX-License-Identifier: GPL-3.0-or-later
#include "playlist/PlaylistView.h"

#include <QPainter>

#include "widgets/FocusRing.h"

// The whole row, not just one cell, is marked and repainted as the focus moves.
PlaylistView::PlaylistView(QWidget* parent) : QTreeView(parent) { setAllColumnsShowFocus(true); }

void PlaylistView::drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                           const QModelIndex& index) const {
  QTreeView::drawRow(painter, option, index);
  if (!hasFocus() || index.row() != currentIndex().row()) return;
  const qreal inset = FocusRing::kWidth / 2.0;
  painter->save();
  painter->setPen(QPen(FocusRing::kColour, FocusRing::kWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  painter->setBrush(Qt::NoBrush);
  painter->drawRect(QRectF(option.rect).adjusted(inset, inset, -inset, -inset));
  painter->restore();
}
