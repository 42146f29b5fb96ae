// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ContextMenu.h"

#include <QActionGroup>

#include "control/PlaybackController.h"
#include "menu/Snapshot.h"
#include "menu/TrackMenuModel.h"
#include "platform/DesktopFolder.h"
#include "playback/MediaTime.h"
#include "widgets/AppCursor.h"

namespace {

QAction* AddNamed(QMenu* menu, const char* name, const QString& caption) {
  QAction* item = menu->addAction(caption);
  item->setObjectName(name);
  return item;
}

QAction* AddCheckItem(QMenu* menu, const char* name, const QString& caption, bool checked) {
  QAction* item = AddNamed(menu, name, caption);
  item->setCheckable(true);
  item->setChecked(checked);
  return item;
}

// Filled once a file plays; until then disabled, with a placeholder entry.
QMenu* AddTrackSubmenu(QMenu* menu, const char* name, const QString& caption, const QString& placeholder) {
  QMenu* submenu = menu->addMenu(caption);
  submenu->setObjectName(name);
  submenu->menuAction()->setEnabled(false);
  submenu->addAction(placeholder);
  return submenu;
}

// Radio marks for items of which at most one applies; a click on the marked one takes it back.
QActionGroup* MakeOptionalRadioGroup(QObject* parent) {
  auto* group = new QActionGroup(parent);
  group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
  return group;
}

}  // namespace

ContextMenu::ContextMenu(PlaybackController& controller, QWidget* parent)
    : QMenu(parent), controller_(controller) {
  setObjectName("PopupMenu1");
  AddBarsAndPlaylistItems();
  addSeparator();
  AddAfterPlaybackItems();
  addSeparator();
  AddExtras();
  SubtitleExtractor.setObjectName("SubtitleExtractor");
  // Owned as a member; parented only to be found.
  SubtitleExtractor.setParent(this);
  connect(&SubtitleExtractor, &SubtitleExtraction::Reported, this, &ContextMenu::Notice);
  connect(this, &QMenu::aboutToShow, this, &ContextMenu::Prepare);
}

void ContextMenu::AddBarsAndPlaylistItems() {
  MenuIAnAus = AddCheckItem(this, "MenuIAnAus", tr("Menü"), true);
  connect(MenuIAnAus, &QAction::triggered, this, &ContextMenu::BarsToggled);
  addSeparator();
  MenuItem2 = AddNamed(this, "MenuItem2", tr("Liste"));
  connect(MenuItem2, &QAction::triggered, this, &ContextMenu::PlaylistRequested);
  MenuLoop = AddCheckItem(this, "MenuLoop", tr("Loop (Liste Wiederholen)"), controller_.State().Loop());
  // The check mark and the controller follow each other; each side signals real changes only.
  connect(MenuLoop, &QAction::toggled, &controller_, &PlaybackController::SetLoop);
  connect(&controller_.State(), &PlayerState::LoopChanged, MenuLoop,
          [this] { MenuLoop->setChecked(controller_.State().Loop()); });
}

void ContextMenu::AddAfterPlaybackItems() {
  MenuItem3 = addMenu(tr("Nach der Wiedergabe"));
  MenuItem3->setObjectName("MenuItem3");
  MenuProgrammBeenden = AddCheckItem(MenuItem3, "MenuProgrammBeenden", tr("Programm Beenden"), false);
  MenuItem3->addSeparator();
  MenuPCStandbyModus = AddCheckItem(MenuItem3, "MenuPCStandbyModus", tr("PC Standby-Modus"), false);
  MenuItem3->addSeparator();
  MenuPCRunterfahren = AddCheckItem(MenuItem3, "MenuPCRunterfahren", tr("PC Runterfahren"), false);
  // One action at most runs after the last file, and none is a choice as well.
  QActionGroup* afterPlayback = MakeOptionalRadioGroup(MenuItem3);
  for (QAction* item : {MenuProgrammBeenden, MenuPCStandbyModus, MenuPCRunterfahren})
    item->setActionGroup(afterPlayback);
  BindAfterLastRow(MenuProgrammBeenden, PlayerState::AfterPlayback::Quit);
  BindAfterLastRow(MenuPCStandbyModus, PlayerState::AfterPlayback::Hibernate);
  BindAfterLastRow(MenuPCRunterfahren, PlayerState::AfterPlayback::PowerOff);
  connect(&controller_.State(), &PlayerState::AfterLastRowChanged, this, &ContextMenu::ShowAfterLastRow);
  ShowAfterLastRow();
}

void ContextMenu::AddExtras() {
  MenuScreenshot = AddNamed(this, "MenuScreenshot", tr("Bild auf Desktop speichern"));
  connect(MenuScreenshot, &QAction::triggered, this, &ContextMenu::SaveSnapshot);
  addSeparator();
  MenuUntertitel = AddTrackSubmenu(this, "MenuUntertitel", tr("Untertitel"), "MenuUntertitel1");
  MenuUntertitelSpeichern = AddNamed(this, "MenuUntertitelSpeichern", tr("Untertitel speichern"));
  MenuUntertitelSpeichern->setVisible(false);
  connect(MenuUntertitelSpeichern, &QAction::triggered, this, &ContextMenu::SaveSubtitles);
  addSeparator();
  MenuAudioSpur = AddTrackSubmenu(this, "MenuAudioSpur", tr("Tonspur"), "MenuIAudioSpur1");
  MenuKapitel = addMenu(tr("Kapitel"));
  MenuKapitel->setObjectName("MenuKapitel");
  connect(&controller_.State(), &PlayerState::ChaptersChanged, this, &ContextMenu::ShowChapters);
  ShowChapters();
  addSeparator();
  MenuInfo = AddNamed(this, "MenuInfo", tr("info..."));
  connect(MenuInfo, &QAction::triggered, this, &ContextMenu::InfoRequested);
  addSeparator();
  MenuItem1 = AddNamed(this, "MenuItem1", tr("Beenden"));
  connect(MenuItem1, &QAction::triggered, &controller_, &PlaybackController::Quit);
}

// The group takes the mark from the item chosen before; a click on the chosen item takes it back.
// Either order of the two items' toggles ends with the right choice.
void ContextMenu::BindAfterLastRow(QAction* item, PlayerState::AfterPlayback action) {
  connect(item, &QAction::toggled, &controller_, [this, action](bool checked) {
    if (checked) return controller_.SetAfterLastRow(action);
    if (controller_.State().AfterLastRow() == action)
      controller_.SetAfterLastRow(PlayerState::AfterPlayback::Nothing);
  });
}

void ContextMenu::ShowAfterLastRow() {
  using After = PlayerState::AfterPlayback;
  const After action = controller_.State().AfterLastRow();
  MenuProgrammBeenden->setChecked(action == After::Quit);
  MenuPCStandbyModus->setChecked(action == After::Hibernate);
  MenuPCRunterfahren->setChecked(action == After::PowerOff);
}

void ContextMenu::Prepare() {
  AppCursor::Reveal();
  ReadTracks();
}

void ContextMenu::ReadTracks() {
  ShowSubtitlesOfStartingFile();
  FillTrackMenu(MenuAudioSpur, TrackMenuModel::AudioEntries(controller_.Engine()),
                &ContextMenu::ChooseAudioTrack);
}

void ContextMenu::ShowTracksOfPlayingFile() {
  MenuUntertitel->menuAction()->setEnabled(true);
  MenuAudioSpur->menuAction()->setEnabled(true);
  ReadTracks();
}

void ContextMenu::ShowSubtitlesOfStartingFile() {
  FillTrackMenu(MenuUntertitel, TrackMenuModel::SubtitleEntries(controller_.Engine()),
                &ContextMenu::ChooseSubtitle);
  MenuUntertitelSpeichern->setVisible(controller_.Engine().SubtitleCount() > 0);
}

void ContextMenu::ShowEndOfFile() {
  MenuUntertitel->menuAction()->setEnabled(false);
  MenuAudioSpur->menuAction()->setEnabled(false);
}

void ContextMenu::ShowBarsChosen(bool chosen) { MenuIAnAus->setChecked(chosen); }

void ContextMenu::ShowFullScreen(bool fullScreen) { MenuIAnAus->setEnabled(!fullScreen); }

// Frees the placeholder entry as well as the entries of the last rebuild, then appends the new ones.
// The choices share the submenu's one radio group, as only one track of a kind plays; the check mark
// shows the engine's choice, read again after each choice.
void ContextMenu::FillTrackMenu(QMenu* submenu, const QList<TrackMenuEntry>& entries,
                                void (ContextMenu::*choose)(int)) {
  qDeleteAll(submenu->actions());
  auto* choices = submenu->findChild<QActionGroup*>();
  if (!choices) choices = new QActionGroup(submenu);
  for (const TrackMenuEntry& line : entries) {
    QAction* entry = submenu->addAction(line.caption);
    entry->setData(line.tag);
    switch (line.kind) {
      case TrackMenuEntry::Kind::Separator: entry->setSeparator(true); break;
      case TrackMenuEntry::Kind::NoTracks: entry->setEnabled(false); break;
      case TrackMenuEntry::Kind::Choice:
        entry->setCheckable(true);
        entry->setActionGroup(choices);
        entry->setChecked(line.checked);
        connect(entry, &QAction::triggered, this, [this, choose, tag = line.tag] { (this->*choose)(tag); });
        break;
    }
  }
}

void ContextMenu::ChooseSubtitle(int id) {
  controller_.Engine().SelectSubtitle(id);
  ReadTracksAfterChoice();
}

void ContextMenu::ChooseAudioTrack(int index) {
  controller_.Engine().SelectAudioAt(index);
  ReadTracksAfterChoice();
}

// Disabled without chapters, so that the keyboard passes it by. A name's "&" is no mnemonic.
void ContextMenu::ShowChapters() {
  qDeleteAll(MenuKapitel->actions());
  const QList<MediaChapter> chapters = controller_.State().Chapters();
  MenuKapitel->menuAction()->setEnabled(!chapters.isEmpty());
  for (int index = 0; index < chapters.size(); ++index) {
    const MediaChapter& chapter = chapters[index];
    const QString name = chapter.name.isEmpty() ? tr("Kapitel %1").arg(index + 1) : chapter.name;
    QAction* entry = MenuKapitel->addAction(
        QString("%1  %2").arg(QString(name).replace('&', "&&"), FormatMediaTime(chapter.startMs)));
    connect(entry, &QAction::triggered, &controller_,
            [this, startMs = chapter.startMs] { controller_.SeekTo(startMs); });
  }
}

// Not at once: the entry chosen is still sending its signal.
void ContextMenu::ReadTracksAfterChoice() {
  QMetaObject::invokeMethod(this, &ContextMenu::ReadTracks, Qt::QueuedConnection);
}

void ContextMenu::SaveSubtitles() {
  const QString path = controller_.NowPlayingPath();
  if (!path.isEmpty()) SubtitleExtractor.Start(path);
}

void ContextMenu::SaveSnapshot() {
  const std::optional<QString> desktop = DesktopFolder::Path();
  if (desktop && controller_.Engine().HasPlayer() && Snapshot::SaveAsJpeg(controller_.Engine(), *desktop)) {
    emit Notice(tr("Bild gespeichert: %1").arg(*desktop + "/Kinorama.jpg"));
  } else {
    emit Notice(tr("Kein Bild gespeichert"));
  }
}
