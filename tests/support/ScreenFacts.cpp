#include "tests/support/ScreenFacts.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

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

double LitShare(const QWidget* widget) {
  const QPoint origin = widget->mapToGlobal(QPoint(0, 0));
  const QImage shot = QGuiApplication::primaryScreen()
                          ->grabWindow(0, origin.x(), origin.y(), widget->width(), widget->height())
                          .toImage();
  if (shot.isNull()) return 0;
  qint64 lit = 0;
  for (int y = 0; y < shot.height(); ++y) {
    for (int x = 0; x < shot.width(); ++x) lit += (shot.pixel(x, y) & 0xffffff) != 0;
  }
  return double(lit) / (qint64(shot.width()) * shot.height());
}

}  // namespace ScreenFacts
