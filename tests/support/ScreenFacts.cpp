// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/ScreenFacts.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>

// Xlib's macros (None, Bool, Status) collide with Qt's names, so it comes last.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace ScreenFacts {

QList<WId> ManagedWindows() {
  QList<WId> windows;
  Display* display = XOpenDisplay(nullptr);
  if (!display) return windows;
  const Atom clientList = XInternAtom(display, "_NET_CLIENT_LIST", False);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, DefaultRootWindow(display), clientList, 0, 1024, False, XA_WINDOW, &type,
                         &format, &count, &remaining, &data) == Success &&
      data) {
    const auto* ids = reinterpret_cast<const unsigned long*>(data);
    for (unsigned long i = 0; i < count; ++i) windows.append(WId(ids[i]));
    XFree(data);
  }
  XCloseDisplay(display);
  return windows;
}

QList<QByteArray> WindowManagerStates(WId window) {
  QList<QByteArray> states;
  Display* display = XOpenDisplay(nullptr);
  if (!display) return states;
  const Atom wmState = XInternAtom(display, "_NET_WM_STATE", False);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, window, wmState, 0, 64, False, XA_ATOM, &type, &format, &count, &remaining,
                         &data) == Success &&
      data) {
    const auto* atoms = reinterpret_cast<const Atom*>(data);
    for (unsigned long i = 0; i < count; ++i) {
      char* name = XGetAtomName(display, atoms[i]);
      states.append(name);
      XFree(name);
    }
    XFree(data);
  }
  XCloseDisplay(display);
  return states;
}

QImage Pixels(const QWidget* widget) {
  const QPoint origin = widget->mapToGlobal(QPoint(0, 0));
  return QGuiApplication::primaryScreen()
      ->grabWindow(0, origin.x(), origin.y(), widget->width(), widget->height())
      .toImage();
}

double ContrastRatio(QRgb first, QRgb second) {
  const auto luminance = [](QRgb colour) {
    const auto linear = [](int channel) {
      const double value = channel / 255.0;
      return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(colour)) + 0.7152 * linear(qGreen(colour)) + 0.0722 * linear(qBlue(colour));
  };
  const double a = luminance(first), b = luminance(second);
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

double LitShare(const QWidget* widget) {
  const QImage shot = Pixels(widget);
  if (shot.isNull()) return 0;
  qint64 lit = 0;
  for (int y = 0; y < shot.height(); ++y) {
    for (int x = 0; x < shot.width(); ++x) lit += (shot.pixel(x, y) & 0xffffff) != 0;
  }
  return double(lit) / (qint64(shot.width()) * shot.height());
}

}  // namespace ScreenFacts
