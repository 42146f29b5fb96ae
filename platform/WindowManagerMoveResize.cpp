// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/WindowManagerMoveResize.h"

#include <QGuiApplication>
#include <QWindow>
#include <algorithm>

// Xlib's macros (Status, Bool, None) clash with Qt's headers, so it comes last.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

// The directions of _NET_WM_MOVERESIZE that a drag here can take.
constexpr long kSizeRight = 3;
constexpr long kSizeBottomRight = 4;
constexpr long kSizeBottom = 5;
constexpr long kMove = 8;

long DirectionOf(Qt::Edges edges) {
  if (edges == (Qt::RightEdge | Qt::BottomEdge)) return kSizeBottomRight;
  if (edges == Qt::RightEdge) return kSizeRight;
  if (edges == Qt::BottomEdge) return kSizeBottom;
  return kMove;
}

bool WindowManagerSupports(Display* display, Atom feature) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* data = nullptr;
  const Atom supported = XInternAtom(display, "_NET_SUPPORTED", False);
  if (XGetWindowProperty(display, DefaultRootWindow(display), supported, 0, 4096, False, XA_ATOM, &type,
                         &format, &count, &remaining, &data) != Success ||
      !data)
    return false;
  const auto* atoms = reinterpret_cast<const Atom*>(data);
  const bool found = std::find(atoms, atoms + count, feature) != atoms + count;
  XFree(data);
  return found;
}

}  // namespace

namespace WindowManagerMoveResize {

bool Start(QWindow* window, QPoint pressedAt, Qt::Edges edges) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  Display* display = x11 ? x11->display() : nullptr;
  if (!display || !window) return false;
  const Atom moveResize = XInternAtom(display, "_NET_WM_MOVERESIZE", False);
  if (!WindowManagerSupports(display, moveResize)) return false;
  const QPoint start = pressedAt * window->devicePixelRatio();
  XEvent message = {};
  message.xclient.type = ClientMessage;
  message.xclient.message_type = moveResize;
  message.xclient.window = Window(window->winId());
  message.xclient.format = 32;
  message.xclient.data.l[0] = start.x();
  message.xclient.data.l[1] = start.y();
  message.xclient.data.l[2] = DirectionOf(edges);
  message.xclient.data.l[3] = Button1;
  message.xclient.data.l[4] = 1;  // source: a normal application
  // The press's implicit grab is ours; the window manager can only take the pointer once it is free.
  XUngrabPointer(display, CurrentTime);
  XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask,
             &message);
  XFlush(display);
  return true;
}

}  // namespace WindowManagerMoveResize
