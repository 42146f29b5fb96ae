// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/QtTextsInGerman.h"

#include <QHash>

// Looks up the German wording by source text for Qt's command-line parser alone; another context
// or an unlisted text gives a null string, meaning no translation.
QString QtTextsInGerman::translate(const char* context, const char* sourceText, const char*, int) const {
  static const QHash<QByteArray, QString> kCommandLineParser = {
      {"Usage: %1", "Aufruf: %1"},
      {"[options]", "[Optionen]"},
      {"Options:", "Optionen:"},
      {"Arguments:", "Argumente:"},
  };
  if (qstrcmp(context, "QCommandLineParser") != 0) return {};
  return kCommandLineParser.value(sourceText);
}
