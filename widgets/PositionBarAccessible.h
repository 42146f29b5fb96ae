// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>

class PositionBar;

// The position bar as a screen reader sees it: a slider whose value is the bar's, read as the time
// and the length ("00:12:34 von 01:30:00"); a value set from outside asks the bar's owner to seek.
class PositionBarAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  explicit PositionBarAccessible(PositionBar* bar);

  // For QAccessible::installFactory: the interface of every PositionBar.
  static QAccessibleInterface* Create(const QString& className, QObject* object);

  void* interface_cast(QAccessible::InterfaceType type) override;
  QString text(QAccessible::Text kind) const override;

  QVariant currentValue() const override;
  void setCurrentValue(const QVariant& value) override;
  QVariant maximumValue() const override;
  QVariant minimumValue() const override;
  QVariant minimumStepSize() const override;

 private:
  PositionBar* Bar() const;
};
