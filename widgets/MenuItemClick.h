// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAction>
#include <QActionGroup>
#include <QPointer>

namespace MenuItemClickDetail {

// The item a group member took the mark from when it was checked, kept until it loses the mark.
inline constexpr char kDisplaced[] = "kinoramaDisplaced";

inline void RememberDisplaced(QAction* item, bool checked) {
  QActionGroup* group = item->actionGroup();
  if (checked || !group) return;
  item->setProperty(kDisplaced, {});
  // A member loses its mark while another already holds one only when the group moves the mark.
  for (QAction* member : group->actions())
    if (member != item && member->isChecked())
      member->setProperty(kDisplaced, QVariant::fromValue(QPointer(item)));
}

inline void UndoToggle(QAction* item) {
  const bool clickedOn = item->isChecked();
  const QPointer<QAction> displaced = item->property(kDisplaced).value<QPointer<QAction>>();
  item->setChecked(!clickedOn);
  if (clickedOn && displaced) displaced->setChecked(true);
}

}  // namespace MenuItemClickDetail

// Menu items here do not check themselves: Qt's automatic toggle is undone before the handler
// runs, so handlers (or the next rebuild) alone decide every check mark. In a radio group the
// toggle also took the mark from another member, which gets it back.
template <typename Handler>
void OnMenuItemClick(QAction* item, Handler handler) {
  QObject::connect(item, &QAction::toggled, item,
                   [item](bool checked) { MenuItemClickDetail::RememberDisplaced(item, checked); });
  QObject::connect(item, &QAction::triggered, item, [item, handler] {
    if (item->isCheckable()) MenuItemClickDetail::UndoToggle(item);
    handler();
  });
}

// Radio marks for items of which only one applies. Optional, so that every click toggles the item
// (an exclusive group ignores a click on its marked item) and the undo above stays exact.
inline QActionGroup* MakeRadioGroup(QObject* parent) {
  auto* group = new QActionGroup(parent);
  group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
  return group;
}
