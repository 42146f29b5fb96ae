// SPDX-License-Identifier: GPL-3.0-or-later
#include "control/OpeningNotices.h"

#include <QRegularExpression>
#include <QStringList>

#include "platform/NativeFileName.h"
#include "playback/PathText.h"

namespace {

// A file by its name alone, an address whole. Only a shortcut's target is a Windows path ("C:\…",
// "\\server\…"); elsewhere "\" is a character of the name.
QString ShownName(const QString& path) {
  if (path.contains("://")) return path;
  static const QRegularExpression windowsPath(R"(^([A-Za-z]:\\|\\\\))");
  const QString name =
      windowsPath.match(path).hasMatch() ? path.section('\\', -1) : PathText::FileNamePart(path);
  return NativeFileName::Shown(name);
}

}  // namespace

QString OpeningNotices::FileFailed(EngineError reason, const QString& path) {
  const QString text =
      reason == EngineError::Unplayable ? tr("Nicht abspielbar: %1") : tr("Nicht gefunden: %1");
  return text.arg(ShownName(path));
}

std::optional<QString> OpeningNotices::LeftOut(const MediaOpener::Files& opened) {
  QStringList texts;
  if (opened.cut) texts.append(tr("Liste gekürzt: die ersten %1 Einträge").arg(opened.listed));
  if (opened.skipped == 1) texts.append(tr("1 Eintrag übersprungen"));
  if (opened.skipped > 1) texts.append(tr("%1 Einträge übersprungen").arg(opened.skipped));
  if (texts.isEmpty()) return std::nullopt;
  return texts.join(" · ");
}
