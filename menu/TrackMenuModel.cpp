// SPDX-License-Identifier: GPL-3.0-or-later
#include "menu/TrackMenuModel.h"

#include <QCoreApplication>

namespace TrackMenuModel {
namespace {

// Builds the entries of the subtitle and audio submenus as plain values, without touching a menu.
// Both lists open with a choice tagged -1 and a separator, followed by one choice per track or a
// single NoTracks entry. The tags differ in meaning: subtitle choices carry the engine's track id,
// audio choices the position in the list, so a tag must go back to the selection of its own kind.
TrackMenuEntry Choice(const QString& caption, int tag, bool checked) {
  return {TrackMenuEntry::Kind::Choice, caption, tag, checked};
}

// A plain line: the "-" caption only marks the item as a separator.
TrackMenuEntry Separator() { return {TrackMenuEntry::Kind::Separator, {}, 0, false}; }

TrackMenuEntry NoTracks(const QString& caption) {
  return {TrackMenuEntry::Kind::NoTracks, caption, 0, false};
}

}  // namespace

QList<TrackMenuEntry> SubtitleEntries(const EngineBackend& engine) {
  const int current = engine.CurrentSubtitle();
  QList<TrackMenuEntry> entries{
      Choice(QCoreApplication::translate("TrackMenuModel", "Untertitel"), -1, current == -1), Separator()};
  if (engine.SubtitleCount() <= 0)
    return entries << NoTracks(QCoreApplication::translate("TrackMenuModel", "Keine Spuren verfügbar"));
  // Ids need not be consecutive, so the check mark compares ids, not places in the list.
  for (const TrackDescription& track : engine.SubtitleList()) {
    // One pass of arg(), so that a "%" in a track name stays text.
    const QString caption = QString("%1 (ID: %2)").arg(track.name, QString::number(track.id));
    entries << Choice(caption, track.id, track.id == current);
  }
  return entries;
}

QList<TrackMenuEntry> AudioEntries(const EngineBackend& engine) {
  const int count = engine.AudioTrackCount();
  const int current = engine.CurrentAudioPosition();
  QList<TrackMenuEntry> entries{
      Choice(QCoreApplication::translate("TrackMenuModel", "Audio"), -1, current == -1 || current > count),
      Separator()};
  if (count <= 0)
    return entries << NoTracks(QCoreApplication::translate("TrackMenuModel", "Keine Audiospuren verfügbar"));
  // The position is both tag and lookup key: two tracks get the tags 0 and 1.
  for (int position = 0; position < count; ++position)
    entries << Choice(engine.AudioNameAt(position), position, position == current);
  return entries;
}

}  // namespace TrackMenuModel
