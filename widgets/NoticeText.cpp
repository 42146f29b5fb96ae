// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/NoticeText.h"

#include <QStringList>

namespace NoticeText {
namespace {

// The words joined into as few lines of the width as they go; a word wider than that stands alone.
QStringList WrapAtBlanks(const QString& line, const QFontMetrics& metrics, int width) {
  QStringList lines;
  for (const QString& word : line.split(' ')) {
    const QString joined = lines.isEmpty() ? word : lines.last() + ' ' + word;
    if (!lines.isEmpty() && metrics.horizontalAdvance(joined) <= width)
      lines.last() = joined;
    else
      lines << word;
  }
  return lines;
}

// Where a path begins: at the line's start or after a blank; -1 for none.
qsizetype PathStart(const QString& line) {
  if (line.startsWith('/')) return 0;
  const qsizetype blank = line.indexOf(" /");
  return blank < 0 ? -1 : blank + 1;
}

// The words before a path wrap as usual; the path, shortened to fit, ends the last of their lines,
// or takes a line of its own where squeezed into the end of a full one it would say little.
QString FitLine(const QString& line, const QFontMetrics& metrics, int width) {
  if (metrics.horizontalAdvance(line) <= width) return line;
  const qsizetype pathStart = PathStart(line);
  if (pathStart < 0) return WrapAtBlanks(line, metrics, width).join('\n');
  const QString path = line.mid(pathStart);
  if (pathStart == 0) return metrics.elidedText(path, Qt::ElideMiddle, width);
  QStringList lines = WrapAtBlanks(line.left(pathStart - 1), metrics, width);
  const QString shared = lines.last() + ' ';
  if (width - metrics.horizontalAdvance(shared) >= width / 3)
    lines.last() =
        shared + metrics.elidedText(path, Qt::ElideMiddle, width - metrics.horizontalAdvance(shared));
  else
    lines << metrics.elidedText(path, Qt::ElideMiddle, width);
  return lines.join('\n');
}

}  // namespace

QString Fit(const QString& text, const QFontMetrics& metrics, int width) {
  QStringList lines;
  for (const QString& line : text.split('\n')) lines << FitLine(line, metrics, width);
  return lines.join('\n');
}

}  // namespace NoticeText
