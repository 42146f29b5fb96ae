// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>

class QBoxLayout;
class QLabel;
class QWidget;

// The look the two bars share, and their way of setting a control a few pixels down from the top.
namespace BarStyle {

inline const QColor kBarColor(30, 30, 30);
// A quiet grey that still reads at better than 4.5:1 (WCAG) on the bar.
inline const QColor kTextColor(140, 140, 140);

// The bars' text size in points, so that it follows the screen's font resolution: the usual size,
// or the desktop's own text size where the user has made that larger.
qreal TextPointSize();

void Fill(QWidget* panel, const QColor& color);
// Grey text in a narrow font: the time and the size in the top bar.
QLabel* MakeLabel(QWidget* parent, const QString& usualWidestText);
// The control keeps its own height and stands top pixels below the bar's top edge.
void AddAt(QBoxLayout* row, QWidget* control, int top, int stretch = 0);

}  // namespace BarStyle
