// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QWidget>

class QTextBrowser;

// The keys page: every key and mouse action, under the headings of their groups. Esc closes it.
class KeysWindow : public QWidget {
  Q_OBJECT

 public:
  struct Entry {
    QString group;
    QString keys;
    QString action;
  };

  // Entries of one group stand together, in the order given.
  explicit KeysWindow(const QList<Entry>& entries);

  QString Text() const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QTextBrowser* page_ = nullptr;
};
