// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFontMetrics>
#include <QString>

// A notice's text laid out for a width: a path ("/…" after a blank, to the end of its line) is never
// broken but shortened in its middle until its line fits; other words wrap at blanks as usual.
namespace NoticeText {

QString Fit(const QString& text, const QFontMetrics& metrics, int width);

}  // namespace NoticeText
