// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/WorkAreaSnap.h"

#include <algorithm>
#include <cstdlib>

namespace WorkAreaSnap {

namespace {

// Edges are compared as lines: the right edge lies at x + width, not at the last pixel.
int RightLine(QRect r) { return r.x() + r.width(); }
int BottomLine(QRect r) { return r.y() + r.height(); }
// The distance itself still counts as near, on either side of the line.
bool Near(int a, int b, int distance) { return std::abs(a - b) <= distance; }

}  // namespace

QRect Moved(QRect bounds, QRect workArea, int distance) {
  // The left edge is tried first and wins when both are near. With a work area from 0 to 1920, a
  // window 800 wide at x 1105 ends at 1905, 15 short, and moves to 1120.
  if (Near(bounds.x(), workArea.x(), distance)) {
    bounds.moveLeft(workArea.x());
  } else if (Near(RightLine(bounds), RightLine(workArea), distance)) {
    bounds.moveLeft(RightLine(workArea) - bounds.width());
  }
  // Judged apart from the sideways snap, so a window can land in a corner.
  if (Near(bounds.y(), workArea.y(), distance)) {
    bounds.moveTop(workArea.y());
  } else if (Near(BottomLine(bounds), BottomLine(workArea), distance)) {
    bounds.moveTop(BottomLine(workArea) - bounds.height());
  }
  return bounds;
}

QRect Resized(QRect bounds, QRect workArea, int distance) {
  // The left edge stays put and the width takes up the difference, also when the edge was dragged
  // slightly past the line.
  if (Near(RightLine(bounds), RightLine(workArea), distance))
    bounds.setWidth(RightLine(workArea) - bounds.x());
  if (Near(BottomLine(bounds), BottomLine(workArea), distance))
    bounds.setHeight(BottomLine(workArea) - bounds.y());
  return bounds;
}

QRect Inside(QRect bounds, QRect workArea) {
  // Shrinking comes first: it keeps each clamp's upper limit from falling below its lower one.
  bounds.setSize(bounds.size().boundedTo(workArea.size()));
  bounds.moveLeft(std::clamp(bounds.x(), workArea.x(), RightLine(workArea) - bounds.width()));
  bounds.moveTop(std::clamp(bounds.y(), workArea.y(), BottomLine(workArea) - bounds.height()));
  return bounds;
}

}  // namespace WorkAreaSnap
