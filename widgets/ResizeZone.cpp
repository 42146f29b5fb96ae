// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/ResizeZone.h"

namespace ResizeZone {

// With an 800x600 area and a strip of 5, x from 795 gives the right edge and y from 595 the bottom
// one. Positions beyond the area count as well.
Qt::Edges EdgesAt(QPoint pos, QSize area, int stripWidth) {
  Qt::Edges edges;
  if (pos.x() >= area.width() - stripWidth) edges |= Qt::RightEdge;
  if (pos.y() >= area.height() - stripWidth) edges |= Qt::BottomEdge;
  return edges;
}

Qt::CursorShape ShapeFor(Qt::Edges edges) {
  if (edges == (Qt::RightEdge | Qt::BottomEdge)) return Qt::SizeFDiagCursor;
  if (edges == Qt::RightEdge) return Qt::SizeHorCursor;
  if (edges == Qt::BottomEdge) return Qt::SizeVerCursor;
  return Qt::ArrowCursor;
}

}  // namespace ResizeZone
