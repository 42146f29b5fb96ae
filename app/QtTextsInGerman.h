// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTranslator>

// The few texts of Qt's own that the program shows: the headings of the command-line help. Qt's
// German catalogue is a package of its own, so the program carries these itself.
class QtTextsInGerman : public QTranslator {
 public:
  using QTranslator::QTranslator;

  QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                    int n = -1) const override;
  bool isEmpty() const override { return false; }
};
