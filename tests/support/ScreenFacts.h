// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGui/qwindowdefs.h>

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QProcessEnvironment>
#include <QRect>
#include <QRgb>

class QWidget;

// What the X server really shows, as a person would see it, rather than what widgets claim.
namespace ScreenFacts {

// The top-level windows the window manager manages (_NET_CLIENT_LIST), in stacking order.
QList<WId> ManagedWindows();

// The widget's pixels as the screen shows them, read back from the X server.
QImage Pixels(const QWidget* widget);

// The WCAG contrast ratio of two colours' relative luminances, from 1 (alike) to 21 (black on white).
double ContrastRatio(QRgb first, QRgb second);

// The window manager's states of a top-level window (_NET_WM_STATE), e.g. "_NET_WM_STATE_FULLSCREEN".
QList<QByteArray> WindowManagerStates(WId window);

// Share of the widget's on-screen pixels that are not black (0..1), read back from the screen.
double LitShare(const QWidget* widget);

// Share of the lower half of the widget's on-screen pixels lighter than mid-grey (0..1): where a
// subtitle's letters light a dark picture.
double LitShareOfLowerHalf(const QWidget* widget);
double LitShareOfUpperHalf(const QWidget* widget);

// What the screen of that environment's display shows in the area, read by ImageMagick's import, for
// tests that drive another process; a null image if it cannot be read.
QImage ScreenArea(QRect area,
                  const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());

// A rectangle as "x,y widthxheight", for a test's failure message.
QString Text(QRect rectangle);

// A window's place and size as `xdotool getwindowgeometry --shell` prints them.
QRect GeometryFromXdotool(const QByteArray& shellOutput);

}  // namespace ScreenFacts
