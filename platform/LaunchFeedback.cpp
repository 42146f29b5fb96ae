// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/LaunchFeedback.h"

#include <QGuiApplication>
#include <QRegularExpression>
#include <QWindow>
#include <algorithm>
#include <cstring>

// Xlib's macros (Status, Bool, None) clash with Qt's headers, so it comes last.
#include <X11/Xlib.h>

namespace {

constexpr long kSourceApplication = 1;
constexpr qsizetype kBytesPerMessage = 20;

// The launch's time, which the launcher writes into the id as "_TIME<server time>".
Time TimeOf(const QByteArray& startupId) {
  static const QRegularExpression time("_TIME(\\d+)");
  return Time(time.match(QString::fromLatin1(startupId)).captured(1).toULong());
}

// A value with a space, a quote or a backslash is quoted, as the startup notification protocol asks.
QByteArray Quoted(QByteArray value) {
  if (value.indexOf(' ') < 0 && value.indexOf('"') < 0 && value.indexOf('\\') < 0) return value;
  value.replace('\\', "\\\\").replace('"', "\\\"");
  return '"' + value + '"';
}

void SendActiveWindow(Display* display, Window window, Time time) {
  XEvent message = {};
  message.xclient.type = ClientMessage;
  message.xclient.message_type = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
  message.xclient.window = window;
  message.xclient.format = 32;
  message.xclient.data.l[0] = kSourceApplication;
  message.xclient.data.l[1] = long(time);
  XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask,
             &message);
}

// The text goes to the root window in pieces of 20 bytes, its closing zero included.
void SendStartupMessage(Display* display, Window sender, const QByteArray& text) {
  const Atom first = XInternAtom(display, "_NET_STARTUP_INFO_BEGIN", False);
  const Atom further = XInternAtom(display, "_NET_STARTUP_INFO", False);
  const qsizetype size = text.size() + 1;
  for (qsizetype offset = 0; offset < size; offset += kBytesPerMessage) {
    XEvent message = {};
    message.xclient.type = ClientMessage;
    message.xclient.message_type = offset == 0 ? first : further;
    message.xclient.window = sender;
    message.xclient.format = 8;
    std::memcpy(message.xclient.data.b, text.constData() + offset, std::min(kBytesPerMessage, size - offset));
    XSendEvent(display, DefaultRootWindow(display), False, PropertyChangeMask, &message);
  }
}

}  // namespace

namespace LaunchFeedback {

QByteArray StartupIdOfThisLaunch() {
  const QByteArray x11 = qgetenv("DESKTOP_STARTUP_ID");
  return x11.isEmpty() ? qgetenv("XDG_ACTIVATION_TOKEN") : x11;
}

void Activate(QWindow* window, const QByteArray& startupId) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  Display* display = x11 ? x11->display() : nullptr;
  if (!display || startupId.isEmpty()) return window->requestActivate();
  SendActiveWindow(display, Window(window->winId()), TimeOf(startupId));
  SendStartupMessage(display, Window(window->winId()), "remove: ID=" + Quoted(startupId));
  XFlush(display);
}

}  // namespace LaunchFeedback
