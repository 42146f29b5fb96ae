// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>

class QBoxLayout;
class QLabel;
class QWidget;

// The look the two bars share, and their way of setting a control a few pixels down from the top.
namespace BarStyle {

inline const QColor kBarColor(30, 30, 30);

void Fill(QWidget* panel, const QColor& color);
// Grey text in a narrow font: the time and the size in the top bar.
QLabel* MakeLabel(QWidget* parent, const QString& usualWidestText);
// The control keeps its own height and stands top pixels below the bar's top edge.
void AddAt(QBoxLayout* row, QWidget* control, int top, int stretch = 0);

}  // namespace BarStyle
