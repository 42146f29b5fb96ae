// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <Qt>

class QWindow;

// Hands a pointer drag of a top-level window to the X window manager (_NET_WM_MOVERESIZE).
namespace WindowManagerMoveResize {

// No edges: a move. The window manager takes `pressedAt`, the pointer's screen position where the
// drag began, as its start, so the window follows the pointer's whole way from there. Qt's own
// QWindow::startSystemMove sends the last pointer position the top-level window itself saw, which
// is stale when the press went to a native child window (the video). False without an X window
// manager that does it.
bool Start(QWindow* window, QPoint pressedAt, Qt::Edges edges);

}  // namespace WindowManagerMoveResize
