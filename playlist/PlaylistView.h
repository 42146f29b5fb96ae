// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTreeView>

// The playlist's rows. The row with the keyboard's focus wears the bars' focus ring, which stands out
// from the dark rows and from the selection alike.
class PlaylistView : public QTreeView {
  Q_OBJECT

 public:
  explicit PlaylistView(QWidget* parent);

 protected:
  void drawRow(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};
