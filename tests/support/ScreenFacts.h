#pragma once

#include <QList>
#include <QtGui/qwindowdefs.h>

class QWidget;

// What the X server really shows, as a person would see it, rather than what widgets claim.
namespace ScreenFacts {

// The top-level windows the window manager manages (_NET_CLIENT_LIST), in stacking order.
QList<WId> ManagedWindows();

// Share of the widget's on-screen pixels that are not black (0..1), read back from the screen.
double LitShare(const QWidget* widget);

}  // namespace ScreenFacts
