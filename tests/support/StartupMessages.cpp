// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/StartupMessages.h"

// Xlib's macros (Status, Bool, None) clash with Qt's headers, so it comes last.
#include <X11/Xlib.h>

namespace {

// Collects the text messages that X clients broadcast to the root window. The constructor opens
// its own display connection and subscribes, and each call of Received drains the waiting events,
// joins the pieces per sending window and adds finished texts to a list that keeps growing.
// Without a display the list stays empty.
Display* AsDisplay(void* display) { return static_cast<Display*>(display); }

}  // namespace

StartupMessages::StartupMessages() : display_(XOpenDisplay(nullptr)) {
  if (!display_) return;
  XSelectInput(AsDisplay(display_), DefaultRootWindow(AsDisplay(display_)), PropertyChangeMask);
  // Waits until the server has handled the subscription, so that a message sent right after
  // construction is not missed.
  XSync(AsDisplay(display_), False);
}

StartupMessages::~StartupMessages() {
  if (display_) XCloseDisplay(AsDisplay(display_));
}

QList<QByteArray> StartupMessages::Received() {
  Display* display = AsDisplay(display_);
  if (!display) return received_;
  const Atom first = XInternAtom(display, "_NET_STARTUP_INFO_BEGIN", False);
  const Atom further = XInternAtom(display, "_NET_STARTUP_INFO", False);
  // XNextEvent blocks on an empty queue, so it is called only while events are pending.
  while (XPending(display) > 0) {
    XEvent event;
    XNextEvent(display, &event);
    const XClientMessageEvent& message = event.xclient;
    if (event.type != ClientMessage || (message.message_type != first && message.message_type != further))
      continue;
    QByteArray& text = partial_[message.window];
    if (message.message_type == first) text.clear();
    const QByteArray piece(message.data.b, sizeof message.data.b);
    // A zero byte ends the text. A text of 25 characters comes as 20 and then 5 with the zero; one
    // of exactly 20 needs a second piece that starts with it.
    const qsizetype end = piece.indexOf('\0');
    text += piece.left(end < 0 ? piece.size() : end);
    if (end >= 0) received_ << partial_.take(message.window);
  }
  return received_;
}
