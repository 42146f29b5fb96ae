// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/QtGermanCatalogue.h"

#include <QLibraryInfo>

QtGermanCatalogue::QtGermanCatalogue(QObject* parent) : QTranslator(parent) {
  // A catalogue that is missing leaves this translator empty, and Qt then ignores it.
  [[maybe_unused]] const bool loaded = load("qtbase_de", QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}
