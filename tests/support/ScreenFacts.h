#pragma once

#include <QtGui/qwindowdefs.h>

#include <QByteArray>
#include <QList>

class QWidget;

// What the X server really shows, as a person would see it, rather than what widgets claim.
namespace ScreenFacts {

// The top-level windows the window manager manages (_NET_CLIENT_LIST), in stacking order.
QList<WId> ManagedWindows();

// The window manager's states of a top-level window (_NET_WM_STATE), e.g. "_NET_WM_STATE_FULLSCREEN".
QList<QByteArray> WindowManagerStates(WId window);

// Share of the widget's on-screen pixels that are not black (0..1), read back from the screen.
double LitShare(const QWidget* widget);

}  // namespace ScreenFacts
