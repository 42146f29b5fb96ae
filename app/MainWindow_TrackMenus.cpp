// SPDX-License-Identifier: GPL-3.0-or-later
// The audio-track and subtitle submenus, rebuilt from the engine's track lists.
#include <QAction>
#include <QActionGroup>
#include <QMenu>

#include "app/MainWindow.h"
#include "menu/TrackMenuModel.h"
#include "widgets/MenuItemClick.h"

namespace {

using EntryClick = void (MainWindow::*)(QObject* sender);

// Frees the placeholder entry as well as the entries of the last rebuild, then appends the new
// ones. Entries belong to the window, so the submenu never outlives them unnoticed; the choices
// share the submenu's one radio group, as only one track of a kind plays.
void FillSubmenu(MainWindow* form, QMenu* submenu, const QList<TrackMenuEntry>& entries, EntryClick click) {
  qDeleteAll(submenu->actions());
  auto* choices = submenu->findChild<QActionGroup*>();
  if (!choices) choices = MakeRadioGroup(submenu);
  for (const TrackMenuEntry& line : entries) {
    auto* entry = new QAction(line.caption, form);
    entry->setData(line.tag);
    submenu->addAction(entry);
    switch (line.kind) {
      case TrackMenuEntry::Kind::Separator: entry->setSeparator(true); break;
      case TrackMenuEntry::Kind::NoTracks: entry->setEnabled(false); break;
      case TrackMenuEntry::Kind::Choice:
        entry->setCheckable(true);
        entry->setActionGroup(choices);
        entry->setChecked(line.checked);
        // The check mark shows the engine's choice, read again at the next rebuild, not the click.
        OnMenuItemClick(entry, [form, entry, click] { (form->*click)(entry); });
        break;
    }
  }
}

}  // namespace

void MainWindow::ShowTracksOfPlayingFile() {
  MenuUntertitel->menuAction()->setEnabled(true);
  BuildSubtitleMenu(MenuUntertitel);
  MenuAudioSpur->menuAction()->setEnabled(true);
  BuildAudioTrackMenu(MenuAudioSpur);
}

void MainWindow::BuildSubtitleMenu(QMenu* parent) {
  FillSubmenu(this, parent, TrackMenuModel::SubtitleEntries(Engine()), &MainWindow::ChooseSubtitle);
  MenuUntertitelSpeichern->setVisible(Engine().SubtitleCount() > 0);
}

void MainWindow::BuildAudioTrackMenu(QMenu* parent) {
  FillSubmenu(this, parent, TrackMenuModel::AudioEntries(Engine()), &MainWindow::ChooseAudioTrack);
}

void MainWindow::ChooseSubtitle(QObject* sender) {
  if (auto* item = qobject_cast<QAction*>(sender)) Engine().SelectSubtitle(item->data().toInt());
}

void MainWindow::ChooseAudioTrack(QObject* sender) {
  if (auto* item = qobject_cast<QAction*>(sender)) Engine().SelectAudioAt(item->data().toInt());
}
