// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/WindowReveal.h"

#include <QGuiApplication>

// Xlib's macros (Status, Bool, None) clash with Qt's headers, so it comes last.
#include <X11/Xlib.h>

namespace {

void KeepContentsOfTree(Display* display, Window window) {
  XSetWindowBackgroundPixmap(display, window, None);
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(display, window, &root, &parent, &children, &count)) return;
  for (unsigned int index = 0; index < count; ++index) KeepContentsOfTree(display, children[index]);
  if (children) XFree(children);
}

}  // namespace

namespace WindowReveal {

void KeepScreenContents(WId window) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  Display* display = x11 ? x11->display() : nullptr;
  if (!display || !window) return;
  KeepContentsOfTree(display, Window(window));
  XFlush(display);
}

}  // namespace WindowReveal
