// SPDX-License-Identifier: GPL-3.0-or-later
#include "control/SyncDelays.h"

#include <QLocale>
#include <QStringList>

QString SyncDelays::SubtitleNotice() const { return tr("Untertitel-Versatz: %1").arg(Seconds(subtitleMs)); }

QString SyncDelays::SoundNotice() const { return tr("Ton-Versatz: %1").arg(Seconds(soundMs)); }

QString SyncDelays::Summary() const {
  QStringList parts;
  if (subtitleMs != 0) parts << tr("Untertitel %1").arg(Seconds(subtitleMs));
  if (soundMs != 0) parts << tr("Ton %1").arg(Seconds(soundMs));
  return parts.join(" · ");
}

// A true minus sign, as in print; none is neither earlier nor later.
QString SyncDelays::Seconds(qint64 ms) {
  const QString sign = ms > 0 ? "+" : ms < 0 ? "\u2212" : "";
  return sign + QLocale(QLocale::German).toString(double(qAbs(ms)) / 1000, 'f', 1) + " s";
}
