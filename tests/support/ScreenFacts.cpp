// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/ScreenFacts.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "tests/support/Patience.h"

// Xlib's macros (None, Bool, Status) collide with Qt's names, so it comes last.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace ScreenFacts {
namespace {

// A window's list property of 32-bit items (windows, atoms), which Xlib hands out as longs.
QList<unsigned long> ListProperty(Display* display, Window window, const char* name, Atom itemType,
                                  long maxItems) {
  QList<unsigned long> items;
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* data = nullptr;
  // The offset and maxItems count 32-bit units, so a longer list is cut at maxItems and the rest,
  // reported in remaining, is ignored. The first False keeps the property on the window. A missing
  // property or one of another type gives a count of 0, hence an empty list.
  if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, maxItems, False, itemType,
                         &type, &format, &count, &remaining, &data) == Success &&
      data) {
    const auto* values = reinterpret_cast<const unsigned long*>(data);
    for (unsigned long i = 0; i < count; ++i) items.append(values[i]);
    XFree(data);
  }
  return items;
}

// With an odd height the middle row belongs to the lower half: of 5 rows, 0 and 1 are upper, 2 to
// 4 lower. A pixel counts as lit only above mid-grey, a stricter test than the one in LitShare.
double LitShareOfRows(const QWidget* widget, bool lowerHalf) {
  const QImage shot = Pixels(widget);
  if (shot.isNull()) return 0;
  const int from = lowerHalf ? shot.height() / 2 : 0;
  const int to = lowerHalf ? shot.height() : shot.height() / 2;
  qint64 lit = 0;
  for (int y = from; y < to; ++y) {
    for (int x = 0; x < shot.width(); ++x) lit += qGray(shot.pixel(x, y)) > 128;
  }
  return double(lit) / (qint64(shot.width()) * (to - from));
}

}  // namespace

// Reads the list that the window manager keeps on the root window, over an X connection of its
// own; empty when there is no display or no such list.
QList<WId> ManagedWindows() {
  QList<WId> windows;
  Display* display = XOpenDisplay(nullptr);
  if (!display) return windows;
  for (unsigned long id :
       ListProperty(display, DefaultRootWindow(display), "_NET_CLIENT_LIST", XA_WINDOW, 1024))
    windows.append(WId(id));
  XCloseDisplay(display);
  return windows;
}

QList<QByteArray> WindowManagerStates(WId window) {
  QList<QByteArray> states;
  Display* display = XOpenDisplay(nullptr);
  if (!display) return states;
  for (unsigned long atom : ListProperty(display, window, "_NET_WM_STATE", XA_ATOM, 64)) {
    char* name = XGetAtomName(display, atom);
    // The list takes a copy of the text, so Xlib's string can be freed right after.
    states.append(name);
    XFree(name);
  }
  XCloseDisplay(display);
  return states;
}

// Grabs from the root window at the widget's place on the screen, so whatever covers the widget is
// in the picture too.
QImage Pixels(const QWidget* widget) {
  const QPoint origin = widget->mapToGlobal(QPoint(0, 0));
  return QGuiApplication::primaryScreen()
      ->grabWindow(0, origin.x(), origin.y(), widget->width(), widget->height())
      .toImage();
}

// Takes the picture in a separate process, so the environment can name another display than this
// program's own. A null image means that the tool failed or did not finish in time.
QImage ScreenArea(QRect area, const QProcessEnvironment& environment) {
  // An area 300 wide and 200 high at (10, 20) becomes "300x200+10+20".
  const QString crop =
      QString("%1x%2+%3+%4").arg(area.width()).arg(area.height()).arg(area.x()).arg(area.y());
  QProcess import;
  import.setProcessEnvironment(environment);
  import.start("import", {"-window", "root", "-crop", crop, "png:-"});
  if (!import.waitForFinished(kPatienceMs) || import.exitCode() != 0) return {};
  return QImage::fromData(import.readAllStandardOutput(), "PNG");
}

QString Text(QRect rectangle) {
  return QString("%1,%2 %3x%4")
      .arg(rectangle.x())
      .arg(rectangle.y())
      .arg(rectangle.width())
      .arg(rectangle.height());
}

// The order of the colours does not matter. Black and white give 1.05 / 0.05 = 21, two equal
// colours 1.
double ContrastRatio(QRgb first, QRgb second) {
  const auto luminance = [](QRgb colour) {
    const auto linear = [](int channel) {
      const double value = channel / 255.0;
      // Undoes the sRGB curve, since luminance adds up only in linear light. Channels up to 10 (10
      // / 255 = 0.039) take the straight part.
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
    // The mask drops the alpha byte, so any pixel that is not pure black counts.
    for (int x = 0; x < shot.width(); ++x) lit += (shot.pixel(x, y) & 0xffffff) != 0;
  }
  return double(lit) / (qint64(shot.width()) * shot.height());
}

double LitShareOfLowerHalf(const QWidget* widget) { return LitShareOfRows(widget, true); }

double LitShareOfUpperHalf(const QWidget* widget) { return LitShareOfRows(widget, false); }

// Reads lines such as "X=10" and "WIDTH=300" in any order, because moving keeps the size and
// resizing keeps the corner. Other keys are skipped, and values that are no number count as 0.
QRect GeometryFromXdotool(const QByteArray& shellOutput) {
  QRect rect;
  for (const QByteArray& line : shellOutput.split('\n')) {
    const QList<QByteArray> pair = line.split('=');
    if (pair.size() != 2) continue;
    const int value = pair[1].toInt();
    if (pair[0] == "X") rect.moveLeft(value);
    if (pair[0] == "Y") rect.moveTop(value);
    if (pair[0] == "WIDTH") rect.setWidth(value);
    if (pair[0] == "HEIGHT") rect.setHeight(value);
  }
  return rect;
}

}  // namespace ScreenFacts
