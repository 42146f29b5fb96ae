// SPDX-License-Identifier: GPL-3.0-or-later
#include "menu/KeysWindow.h"

#include <QKeyEvent>
#include <QScreen>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

// Turns the flat list of entries into one HTML page, a heading and a two-column table for each run
// of equal groups, and shows it in a text browser that fills the window. The page is built once,
// in the constructor.
QString PageHtml(const QList<KeysWindow::Entry>& entries) {
  QString html;
  QString group;
  for (const KeysWindow::Entry& entry : entries) {
    // Just neighbouring entries are compared: groups A, A, B give two tables, while A, B, A would
    // give the heading A twice.
    if (entry.group != group) {
      if (!group.isEmpty()) html += "</table>";
      group = entry.group;
      html += QString("<h3>%1</h3><table cellspacing=0 cellpadding=3>").arg(group.toHtmlEscaped());
    }
    // Both texts go in with one arg() call, so a "%2" within the keys is not taken for a
    // placeholder. Escaping keeps a key such as "<" from being read as markup.
    html += QString("<tr><td width=45%><b>%1</b></td><td>%2</td></tr>")
                .arg(entry.keys.toHtmlEscaped(), entry.action.toHtmlEscaped());
  }
  if (!group.isEmpty()) html += "</table>";
  return html;
}

}  // namespace

KeysWindow::KeysWindow(const QList<Entry>& entries) : QWidget(nullptr, Qt::Window) {
  setWindowTitle(tr("Tastenkürzel – Kinorama"));
  // Scaled up, the page would reach past a small screen; it scrolls within the screen's free area.
  resize(QSize(640, 700).boundedTo(screen()->availableGeometry().size() * 0.9));
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, QColor(40, 40, 40));
  // Base and Text colour the text browser, Window and WindowText the margin around it; they match
  // so that no edge shows.
  palette.setColor(QPalette::Base, QColor(40, 40, 40));
  palette.setColor(QPalette::WindowText, QColor(220, 220, 220));
  palette.setColor(QPalette::Text, QColor(220, 220, 220));
  setPalette(palette);
  setAutoFillBackground(true);
  QFont font = this->font();
  font.setPixelSize(15);
  setFont(font);
  page_ = new QTextBrowser(this);
  page_->setObjectName("keysPage");
  page_->setAccessibleName(tr("Tastenkürzel"));
  page_->setFrameShape(QFrame::NoFrame);
  page_->setHtml(PageHtml(entries));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(12, 6, 12, 12);
  layout->addWidget(page_);
}

QString KeysWindow::Text() const { return page_->toPlainText(); }

void KeysWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}
