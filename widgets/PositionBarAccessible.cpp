// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/PositionBarAccessible.h"

#include "widgets/PositionBar.h"

// Gives assistive tools a slider view of the bar and holds no state of its own: reads go straight
// to the widget through Bar(). A value set from outside travels the other way, through
// ChooseValue, and the bar's number changes only when SetValue is called on it.
PositionBarAccessible::PositionBarAccessible(PositionBar* bar)
    : QAccessibleWidget(bar, QAccessible::Slider) {}

QAccessibleInterface* PositionBarAccessible::Create(const QString& className, QObject* object) {
  auto* bar = qobject_cast<PositionBar*>(object);
  // Qt may offer the factory objects of other classes; null tells it to look elsewhere.
  if (className != QLatin1String(PositionBar::staticMetaObject.className()) || !bar) return nullptr;
  return new PositionBarAccessible(bar);
}

PositionBar* PositionBarAccessible::Bar() const { return static_cast<PositionBar*>(widget()); }

void* PositionBarAccessible::interface_cast(QAccessible::InterfaceType type) {
  // The cast matters because the result is a void pointer: the second base lies at another address
  // than this.
  if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
  return QAccessibleWidget::interface_cast(type);
}

// Screen readers read the description after the name and the value: there the bar tells its times.
QString PositionBarAccessible::text(QAccessible::Text kind) const {
  const QString times = Bar()->ValueText();
  if ((kind == QAccessible::Value || kind == QAccessible::Description) && !times.isEmpty()) return times;
  return QAccessibleWidget::text(kind);
}

QVariant PositionBarAccessible::currentValue() const { return Bar()->Value(); }

void PositionBarAccessible::setCurrentValue(const QVariant& value) {
  // Fractions are rounded, so 499.6 asks for 500; ChooseValue drops anything outside 0 to 1000.
  Bar()->ChooseValue(qRound(value.toDouble()));
}

QVariant PositionBarAccessible::maximumValue() const { return PositionBar::MaxValue; }

QVariant PositionBarAccessible::minimumValue() const { return PositionBar::MinValue; }

QVariant PositionBarAccessible::minimumStepSize() const { return 1; }
