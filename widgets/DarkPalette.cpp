// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/DarkPalette.h"

#include <QApplication>
#include <QStyleFactory>
#include <QToolTip>

namespace {

// Builds a dark palette role by role and installs it together with the Fusion style. Palette first
// gives each role one colour in all groups and then overrides the disabled group where it should
// differ, so the order of the calls matters. ApplyToApplication hands the result to the
// application and to the tooltips, and needs an existing QApplication to restyle windows already
// open.
const QColor kText(225, 225, 225);
// Greyed out, yet readable on the lightest background, the buttons' (4.7:1).
const QColor kDisabledText(150, 150, 150);

// QPalette::All covers the active, inactive and disabled groups, so a window that loses the focus
// keeps its colours.
void SetForEveryGroup(QPalette& palette, QPalette::ColorRole role, const QColor& colour) {
  palette.setColor(QPalette::All, role, colour);
}

}  // namespace

QPalette DarkPalette::Palette() {
  QPalette palette;
  SetForEveryGroup(palette, QPalette::Window, QColor(37, 37, 37));
  SetForEveryGroup(palette, QPalette::Base, QColor(25, 25, 25));
  SetForEveryGroup(palette, QPalette::AlternateBase, QColor(33, 33, 33));
  SetForEveryGroup(palette, QPalette::Button, QColor(45, 45, 45));
  SetForEveryGroup(palette, QPalette::ToolTipBase, QColor(45, 45, 45));
  // Fusion draws its frames and bevels with these.
  SetForEveryGroup(palette, QPalette::Light, QColor(75, 75, 75));
  SetForEveryGroup(palette, QPalette::Midlight, QColor(60, 60, 60));
  SetForEveryGroup(palette, QPalette::Mid, QColor(40, 40, 40));
  SetForEveryGroup(palette, QPalette::Dark, QColor(20, 20, 20));
  SetForEveryGroup(palette, QPalette::Shadow, QColor(0, 0, 0));
  for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText,
                                         QPalette::ToolTipText, QPalette::HighlightedText}) {
    SetForEveryGroup(palette, role, kText);
    // Must follow the call for all groups, which would otherwise overwrite the disabled colour.
    palette.setColor(QPalette::Disabled, role, kDisabledText);
  }
  SetForEveryGroup(palette, QPalette::BrightText, Qt::white);
  SetForEveryGroup(palette, QPalette::PlaceholderText, kDisabledText);
  SetForEveryGroup(palette, QPalette::Highlight, QColor(0, 90, 170));
  // A disabled selection falls back to the button colour, (45, 45, 45), instead of blue. It is
  // read back from the palette, so Button has to be set before this line.
  palette.setColor(QPalette::Disabled, QPalette::Highlight, palette.color(QPalette::Button));
  SetForEveryGroup(palette, QPalette::Link, QColor(110, 170, 255));
  SetForEveryGroup(palette, QPalette::LinkVisited, QColor(190, 150, 255));
  return palette;
}

void DarkPalette::ApplyToApplication() {
  // The application takes ownership of the created style.
  QApplication::setStyle(QStyleFactory::create("Fusion"));
  QApplication::setPalette(Palette());
  // Tooltips keep a palette of their own.
  QToolTip::setPalette(Palette());
}
