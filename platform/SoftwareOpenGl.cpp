// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SoftwareOpenGl.h"

#include <QDir>
#include <QGuiApplication>

// Xlib's macros (Status, Bool) clash with Qt's headers, so it comes last.
#include <X11/Xlib.h>

namespace {

bool HasGpuRenderNode() { return !QDir("/dev/dri").entryList({"renderD*"}, QDir::System).isEmpty(); }

// Without DRI the X server cannot hand OpenGL to a GPU (Xvfb, most VNC servers).
bool XServerRendersDirectly() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!x11 || !x11->display()) return true;
  int opcode = 0, event = 0, error = 0;
  return XQueryExtension(x11->display(), "DRI3", &opcode, &event, &error) ||
         XQueryExtension(x11->display(), "DRI2", &opcode, &event, &error);
}

}  // namespace

namespace SoftwareOpenGl {

bool Likely() {
  return qEnvironmentVariableIntValue("LIBGL_ALWAYS_SOFTWARE") != 0 || !HasGpuRenderNode() ||
         !XServerRendersDirectly();
}

}  // namespace SoftwareOpenGl
