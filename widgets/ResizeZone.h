// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QSize>
#include <Qt>

// The strips along the right and bottom edge of an area where a press resizes the window.
namespace ResizeZone {

// The edges whose strip of the given width holds pos: right and bottom together in the corner,
// none outside both strips.
Qt::Edges EdgesAt(QPoint pos, QSize area, int stripWidth);

// The size arrows shown over those edges; the default arrow outside them.
Qt::CursorShape ShapeFor(Qt::Edges edges);

}  // namespace ResizeZone
