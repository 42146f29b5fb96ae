// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTranslator>

// Qt's own German texts (Debian's package qt6-translations-l10n): the file dialog's captions,
// columns and context menu, the standard buttons. Without the package, Qt's English texts remain.
class QtGermanCatalogue : public QTranslator {
 public:
  explicit QtGermanCatalogue(QObject* parent = nullptr);
};
