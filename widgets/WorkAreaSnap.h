// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>

// Pulls a window the user drags onto the edges of its monitor's work area when it comes close, and
// keeps a window that opens within it.
namespace WorkAreaSnap {

constexpr int kDistance = 20;

// A moved window keeps its size; an edge within the distance of a work-area edge lands on it.
QRect Moved(QRect bounds, QRect workArea, int distance = kDistance);

// A window resized by its right and bottom edges: only those edges snap.
QRect Resized(QRect bounds, QRect workArea, int distance = kDistance);

// The window whole within the work area: as little smaller and moved as that takes.
QRect Inside(QRect bounds, QRect workArea);

}  // namespace WorkAreaSnap
