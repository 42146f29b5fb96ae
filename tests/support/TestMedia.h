// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

class QTreeView;
class QWidget;

namespace TestMedia {

// A clip made by tests/make_media.sh, e.g. "clip.mp4" (5 s, 320x240) or "short1.mp4" (1 s).
QString Path(const QString& name);

// Delivers a real drag-enter and drop of these files onto the widget, as a file manager would.
void DropFiles(QWidget* target, const QStringList& paths);

// Through the window system, so that the view sees press, release, double click and release.
void DoubleClickRow(QTreeView* list, int row);

}  // namespace TestMedia
