// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/TestMedia.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QTreeView>
#include <QUrl>
#include <QWidget>

namespace TestMedia {

// Gives tests their media paths and feeds user input to widgets. Path joins the folder from an
// environment variable with a file name, DropFiles sends its events straight to the widget, and
// DoubleClickRow clicks through the native window, which must therefore exist already.
QString Path(const QString& name) { return qEnvironmentVariable("KINORAMA_TEST_MEDIA") + "/" + name; }

void DropFiles(QWidget* target, const QStringList& paths) {
  // Both events only point to this object; sendEvent returns after delivery, so it may live on the
  // stack.
  QMimeData data;
  QList<QUrl> urls;
  for (const QString& path : paths) urls.append(QUrl::fromLocalFile(path));
  data.setUrls(urls);
  const QPoint centre = target->rect().center();
  QDragEnterEvent enter(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &enter);
  QDropEvent drop(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &drop);
}

void DoubleClickRow(QTreeView* list, int row) {
  const QModelIndex item = list->model()->index(row, 0);
  // Scrolling comes first because visualRect depends on the current scroll position.
  list->scrollTo(item);
  const QPoint centre = list->visualRect(item).center();
  QTest::mouseDClick(list->window()->windowHandle(), Qt::LeftButton, {},
                     list->viewport()->mapTo(list->window(), centre));
}

}  // namespace TestMedia
