// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/AnchorPanel.h"

#include <utility>

namespace {

// Keeps the distances to whichever edges are anchored; with neither anchored
// the start stays where it was placed.
std::pair<int, int> AnchoredSpan(int start, int length, int placedExtent, int extent, bool nearAnchored,
                                 bool farAnchored) {
  // Example: 50 pixels placed at 10 in an extent of 200 leave 140 behind them. At an extent of
  // 300, both anchors give start 10 and length 150, the far one alone start 110 and length 50, and
  // the near one alone start 10 and length 50.
  const int farDistance = placedExtent - (start + length);
  if (nearAnchored && farAnchored) return {start, extent - start - farDistance};
  if (farAnchored) return {extent - farDistance - length, length};
  return {start, length};
}

}  // namespace

AnchorPanel::AnchorPanel(QWidget* parent, QSize placedSize) : QFrame(parent), placedSize(placedSize) {
  setFrameShape(QFrame::NoFrame);
  // The palette's Window colour, which SetColor changes, is painted only with this switched on.
  setAutoFillBackground(true);
  resize(placedSize);
}

void AnchorPanel::SetColor(const QColor& color) {
  QPalette colored = palette();
  colored.setColor(QPalette::Window, color);
  setPalette(colored);
}

void AnchorPanel::Place(QWidget* child, QRect placedRect, Anchors anchors) {
  Record({child, placedRect, anchors, false});
}

// The empty rectangle and anchors are never read, as Arrange returns early for a filling child.
void AnchorPanel::Fill(QWidget* child) { Record({child, QRect(), Anchors(), true}); }

void AnchorPanel::Record(const Placement& placement) {
  // Placing a child again replaces its earlier placement; deleted children drop out.
  placements.removeIf([&](const Placement& p) { return !p.child || p.child == placement.child; });
  // Changing the parent hides a widget in Qt, so a child that already belongs here is left alone.
  if (placement.child->parentWidget() != this) placement.child->setParent(this);
  placements.append(placement);
  Arrange(placement);
}

void AnchorPanel::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  // Each pass starts from the placed rectangles rather than the current geometry, so repeated
  // resizing adds up no drift.
  for (const Placement& placement : placements) {
    if (placement.child) Arrange(placement);
  }
}

void AnchorPanel::Arrange(const Placement& placement) const {
  if (placement.fills) {
    placement.child->setGeometry(contentsRect());
    return;
  }
  // The rectangle is relative to placedSize; the same calculation serves both axes, with left and
  // top as the near edges.
  const QRect& r = placement.placedRect;
  const auto [x, w] = AnchoredSpan(r.x(), r.width(), placedSize.width(), width(), placement.anchors & akLeft,
                                   placement.anchors & akRight);
  const auto [y, h] = AnchoredSpan(r.y(), r.height(), placedSize.height(), height(),
                                   placement.anchors & akTop, placement.anchors & akBottom);
  placement.child->setGeometry(x, y, w, h);
}
