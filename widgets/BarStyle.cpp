// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/BarStyle.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QtMath>
#include <algorithm>

namespace BarStyle {

qreal TextPointSize() {
  constexpr qreal kUsualPoints = 12;
  return std::max(kUsualPoints, QApplication::font().pointSizeF());
}

void Fill(QWidget* panel, const QColor& color) {
  QPalette colored = panel->palette();
  colored.setColor(QPalette::Window, color);
  panel->setPalette(colored);
  panel->setAutoFillBackground(true);
}

QLabel* MakeLabel(QWidget* parent, const QString& usualWidestText) {
  auto* label = new QLabel(parent);
  QFont narrow;
  // The metric twin of "Arial Narrow" by name, so that it is found where no alias maps one to the other.
  narrow.setFamilies({"Arial Narrow", "Liberation Sans Narrow"});
  narrow.setPointSizeF(TextPointSize());
  label->setFont(narrow);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, kTextColor);
  label->setPalette(palette);
  // At least as wide as the widest usual text, in the font really installed rather than the one asked
  // for, so that the bar stays still as the digits change; a longer text widens it.
  label->setMinimumWidth(qCeil(QFontMetricsF(label->font()).horizontalAdvance(usualWidestText)));
  return label;
}

void AddAt(QBoxLayout* row, QWidget* control, int top, int stretch) {
  auto* column = new QVBoxLayout;
  column->setSpacing(0);
  column->addSpacing(top);
  column->addWidget(control);
  column->addStretch();
  row->addLayout(column, stretch);
}

}  // namespace BarStyle
