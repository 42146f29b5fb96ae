// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/BarStyle.h"

#include <QBoxLayout>
#include <QLabel>
#include <QtMath>

namespace BarStyle {

void Fill(QWidget* panel, const QColor& color) {
  QPalette colored = panel->palette();
  colored.setColor(QPalette::Window, color);
  panel->setPalette(colored);
  panel->setAutoFillBackground(true);
}

QLabel* MakeLabel(QWidget* parent, const QString& widestText) {
  auto* label = new QLabel(parent);
  QFont narrow;
  // The metric twin of "Arial Narrow" by name, so that it is found where no alias maps one to the other.
  narrow.setFamilies({"Arial Narrow", "Liberation Sans Narrow"});
  narrow.setPixelSize(16);
  label->setFont(narrow);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, QColor(100, 100, 100));
  label->setPalette(palette);
  // As wide as the widest text it shows, in the font really installed rather than the one asked for.
  label->setFixedWidth(qCeil(QFontMetricsF(label->font()).horizontalAdvance(widestText)));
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
