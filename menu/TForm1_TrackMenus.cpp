// The audio-track and subtitle submenus, rebuilt from the engine's track lists.
#include <QAction>
#include <QMenu>

#include "app/MenuItemClick.h"
#include "app/TForm1.h"

namespace {

using EntryClick = void (TForm1::*)(QObject* sender);

// Frees the design's placeholder as well as the entries of the last rebuild.
void FreeEntries(QMenu* submenu) { qDeleteAll(submenu->actions()); }

// Entries belong to the window, so the submenu never outlives them unnoticed.
QAction* AppendEntry(TForm1* form, QMenu* submenu, const QString& caption, int tag) {
  auto* entry = new QAction(caption, form);
  entry->setData(tag);
  submenu->addAction(entry);
  return entry;
}

void AppendChoice(TForm1* form, QMenu* submenu, const QString& caption, int tag, bool checked,
                  EntryClick click) {
  QAction* entry = AppendEntry(form, submenu, caption, tag);
  entry->setCheckable(true);
  entry->setChecked(checked);
  // The check mark shows the engine's choice, read again at the next rebuild, not the click.
  OnMenuItemClick(entry, [form, entry, click] { (form->*click)(entry); });
}

void AppendSeparator(TForm1* form, QMenu* submenu) { AppendEntry(form, submenu, "-", 0)->setSeparator(true); }

void AppendNoTracks(TForm1* form, QMenu* submenu, const QString& caption) {
  AppendEntry(form, submenu, caption, 0)->setEnabled(false);
}

}  // namespace

void TForm1::PasLibVlcPlayer1MediaPlayerPlaying() {
  MenuUntertitel->menuAction()->setEnabled(true);
  BuildSubtitleMenu(MenuUntertitel);
  MenuAudioSpur->menuAction()->setEnabled(true);
  BuildAudioTrackMenu(MenuAudioSpur);
}

void TForm1::BuildSubtitleMenu(QMenu* parent) {
  FreeEntries(parent);
  const int current = Engine().CurrentSubtitle();
  AppendChoice(this, parent, "Untertitel", -1, current == -1, &TForm1::SubtitleItemClick);
  AppendSeparator(this, parent);
  const bool hasTracks = Engine().SubtitleCount() > 0;
  if (hasTracks) {
    for (const TrackDescription& track : Engine().SubtitleList()) {
      // One pass of arg(), so that a "%" in a track name stays text.
      const QString caption = QString("%1 (ID: %2)").arg(track.name, QString::number(track.id));
      AppendChoice(this, parent, caption, track.id, track.id == current, &TForm1::SubtitleItemClick);
    }
  } else {
    AppendNoTracks(this, parent, "Keine Spuren verfügbar");
  }
  MenuUntertitelSpeichern->setVisible(hasTracks);
}

void TForm1::BuildAudioTrackMenu(QMenu* parent) {
  FreeEntries(parent);
  const int count = Engine().AudioTrackCount();
  const int current = Engine().CurrentAudioPosition();
  AppendChoice(this, parent, "Audio", -1, current == -1 || current > count, &TForm1::AudioTrackItemClick);
  AppendSeparator(this, parent);
  if (count <= 0) {
    AppendNoTracks(this, parent, "Keine Audiospuren verfügbar");
    return;
  }
  for (int position = 0; position < count; ++position) {
    AppendChoice(this, parent, Engine().AudioNameAt(position), position, position == current,
                 &TForm1::AudioTrackItemClick);
  }
}

void TForm1::SubtitleItemClick(QObject* sender) {
  if (auto* item = qobject_cast<QAction*>(sender)) Engine().SelectSubtitle(item->data().toInt());
}

void TForm1::AudioTrackItemClick(QObject* sender) {
  if (auto* item = qobject_cast<QAction*>(sender)) Engine().SelectAudioAt(item->data().toInt());
}
