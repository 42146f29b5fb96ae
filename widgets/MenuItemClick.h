#pragma once

#include <QAction>

// Menu items here do not check themselves: Qt's automatic toggle is undone before the handler
// runs, so handlers (or the next rebuild) alone decide every check mark.
template <typename Handler>
void OnMenuItemClick(QAction* item, Handler handler) {
  QObject::connect(item, &QAction::triggered, item, [item, handler] {
    if (item->isCheckable()) item->setChecked(!item->isChecked());
    handler();
  });
}
