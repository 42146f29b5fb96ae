// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ContextMenu.h"

#include <QActionGroup>
#include <functional>

#include "control/PlaybackController.h"
#include "menu/Snapshot.h"
#include "menu/TrackMenuModel.h"
#include "platform/DesktopFolder.h"
#include "playback/MediaTime.h"
#include "widgets/AppCursor.h"

namespace {

// The menu owns the action it adds, so the pointers kept in fields are never deleted by hand. The
// object name makes the item findable with findChild.
QAction* AddNamed(QMenu* menu, const char* name, const QString& caption) {
  QAction* item = menu->addAction(caption);
  item->setObjectName(name);
  return item;
}

// The mark is set before a caller can connect to the item, so the starting value sends no signal
// to the controller or the window.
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
  // This greys out the submenu's own line in the parent menu, so it cannot be opened.
  // ShowTracksOfPlayingFile enables it again.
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
  setObjectName("contextMenu");
  snapshots_.setMaxThreadCount(1);
  // Items appear in the order they are added, so the order of these calls is the layout of the
  // menu.
  AddBarsAndPlaylistItems();
  addSeparator();
  AddAfterPlaybackItems();
  addSeparator();
  AddExtras();
  subtitleExtractor_.setObjectName("subtitleExtractor");
  // Owned as a member; parented only to be found.
  subtitleExtractor_.setParent(this);
  connect(&subtitleExtractor_, &SubtitleExtraction::Reported, this, &ContextMenu::Notice);
  // Qt sends aboutToShow before the menu appears, so what Prepare rebuilds is already seen in the
  // same opening.
  connect(this, &QMenu::aboutToShow, this, &ContextMenu::Prepare);
}

void ContextMenu::AddBarsAndPlaylistItems() {
  barsAction_ = AddCheckItem(this, "barsAction", tr("Menü"), true);
  // Connected to triggered, not toggled: setChecked() does not send triggered, so ShowBarsChosen
  // can set the mark without asking the window to resize again.
  connect(barsAction_, &QAction::triggered, this, &ContextMenu::BarsToggled);
  fullScreenAction_ = AddCheckItem(this, "fullScreenAction", tr("Vollbild"), false);
  // The click has already flipped the mark, so the signal carries no value. ShowFullScreen then
  // sets the mark from what the window really did.
  connect(fullScreenAction_, &QAction::triggered, this, &ContextMenu::FullScreenToggled);
  addSeparator();
  playlistAction_ = AddNamed(this, "playlistAction", tr("Liste"));
  connect(playlistAction_, &QAction::triggered, this, &ContextMenu::PlaylistRequested);
  loopAction_ = AddCheckItem(this, "loopAction", tr("Loop (Liste Wiederholen)"), controller_.State().Loop());
  // The check mark and the controller follow each other; each side signals real changes only.
  connect(loopAction_, &QAction::toggled, &controller_, &PlaybackController::SetLoop);
  connect(&controller_.State(), &PlayerState::LoopChanged, loopAction_,
          [this] { loopAction_->setChecked(controller_.State().Loop()); });
}

void ContextMenu::AddAfterPlaybackItems() {
  afterPlaybackMenu_ = addMenu(tr("Nach der Wiedergabe"));
  afterPlaybackMenu_->setObjectName("afterPlaybackMenu");
  quitAfterPlaybackAction_ =
      AddCheckItem(afterPlaybackMenu_, "quitAfterPlaybackAction", tr("Programm Beenden"), false);
  afterPlaybackMenu_->addSeparator();
  hibernateAfterPlaybackAction_ =
      AddCheckItem(afterPlaybackMenu_, "hibernateAfterPlaybackAction", tr("PC Standby-Modus"), false);
  afterPlaybackMenu_->addSeparator();
  powerOffAfterPlaybackAction_ =
      AddCheckItem(afterPlaybackMenu_, "powerOffAfterPlaybackAction", tr("PC Runterfahren"), false);
  // One action at most runs after the last file, and none is a choice as well.
  QActionGroup* afterPlayback = MakeOptionalRadioGroup(afterPlaybackMenu_);
  // The group, not the position in the menu, makes the items exclude each other, so the separators
  // between them do not matter.
  for (QAction* item :
       {quitAfterPlaybackAction_, hibernateAfterPlaybackAction_, powerOffAfterPlaybackAction_})
    item->setActionGroup(afterPlayback);
  BindAfterLastRow(quitAfterPlaybackAction_, PlayerState::AfterPlayback::Quit);
  BindAfterLastRow(hibernateAfterPlaybackAction_, PlayerState::AfterPlayback::Hibernate);
  BindAfterLastRow(powerOffAfterPlaybackAction_, PlayerState::AfterPlayback::PowerOff);
  connect(&controller_.State(), &PlayerState::AfterLastRowChanged, this, &ContextMenu::ShowAfterLastRow);
  // Runs last, as it uses all three item pointers. A choice already in the state is marked here
  // without waiting for a change signal.
  ShowAfterLastRow();
}

void ContextMenu::AddExtras() {
  snapshotAction_ = AddNamed(this, "snapshotAction", tr("Bild auf Desktop speichern"));
  connect(snapshotAction_, &QAction::triggered, this, &ContextMenu::SaveSnapshot);
  addSeparator();
  subtitleMenu_ = AddTrackSubmenu(this, "subtitleMenu", tr("Untertitel"), tr("Keine Spuren verfügbar"));
  saveSubtitlesAction_ = AddNamed(this, "saveSubtitlesAction", tr("Untertitel speichern"));
  saveSubtitlesAction_->setVisible(false);
  connect(saveSubtitlesAction_, &QAction::triggered, this, &ContextMenu::SaveSubtitles);
  addSeparator();
  audioTrackMenu_ = AddTrackSubmenu(this, "audioTrackMenu", tr("Tonspur"), tr("Keine Audiospuren verfügbar"));
  chapterMenu_ = addMenu(tr("Kapitel"));
  chapterMenu_->setObjectName("chapterMenu");
  connect(&controller_.State(), &PlayerState::ChaptersChanged, this, &ContextMenu::ShowChapters);
  // The signal comes only with a change, so this first call puts the submenu into its disabled
  // state without chapters.
  ShowChapters();
  AddPictureMenu();
  addSeparator();
  infoAction_ = AddNamed(this, "infoAction", tr("info..."));
  connect(infoAction_, &QAction::triggered, this, &ContextMenu::InfoRequested);
  keysPageAction_ = AddNamed(this, "keysPageAction", tr("Tastenkürzel"));
  connect(keysPageAction_, &QAction::triggered, this, &ContextMenu::KeysPageRequested);
  addSeparator();
  quitAction_ = AddNamed(this, "quitAction", tr("Beenden"));
  connect(quitAction_, &QAction::triggered, &controller_, &PlaybackController::Quit);
}

// The group takes the mark from the item chosen before; a click on the chosen item takes it back.
// Either order of the two items' toggles ends with the right choice.
void ContextMenu::BindAfterLastRow(QAction* item, PlayerState::AfterPlayback action) {
  // Needs toggled, as the item that loses its mark to another gets no triggered. Going from Quit
  // to PowerOff: if PowerOff reports first, the state is PowerOff, and Quit's unchecking finds
  // another action there and leaves it. If Quit reports first, the state becomes Nothing, then
  // PowerOff.
  connect(item, &QAction::toggled, &controller_, [this, action](bool checked) {
    if (checked) return controller_.SetAfterLastRow(action);
    if (controller_.State().AfterLastRow() == action)
      controller_.SetAfterLastRow(PlayerState::AfterPlayback::Nothing);
  });
}

// For Nothing all three comparisons are false, so no item stays marked. Where setChecked() changes
// a mark, the binding above runs too, but it can only pass on the action the state already holds.
void ContextMenu::ShowAfterLastRow() {
  using After = PlayerState::AfterPlayback;
  const After action = controller_.State().AfterLastRow();
  quitAfterPlaybackAction_->setChecked(action == After::Quit);
  hibernateAfterPlaybackAction_->setChecked(action == After::Hibernate);
  powerOffAfterPlaybackAction_->setChecked(action == After::PowerOff);
}

void ContextMenu::Prepare() {
  AppCursor::Reveal();
  ReadTracks();
  // The menu is connected to no signal for the picture's shape, so a change made elsewhere, such
  // as by a key, shows up through this reading.
  ShowPictureShape();
}

// Radio items for the aspect ratio and the crop, each a choice of the controller's, under a heading
// that cannot be chosen; separators stay bare lines.
void ContextMenu::AddPictureMenu() {
  pictureMenu_ = addMenu(tr("Bild"));
  pictureMenu_->setObjectName("pictureMenu");
  const auto addChoices = [this](const QString& section, const QStringList& names, const char* name,
                                 const std::function<void(int)>& choose) {
    // The first section finds the menu empty and gets no line above it; the second one does.
    if (!pictureMenu_->isEmpty()) pictureMenu_->addSeparator();
    pictureMenu_->addAction(section)->setEnabled(false);
    // A new group per call, so one aspect ratio and one crop can be marked at the same time.
    auto* group = new QActionGroup(pictureMenu_);
    QList<QAction*> items;
    for (int index = 0; index < names.size(); ++index) {
      QAction* item = AddCheckItem(pictureMenu_, name, names[index], false);
      item->setActionGroup(group);
      // Captures copies: the function refers to a temporary that is gone once addChoices returns,
      // long before a click.
      connect(item, &QAction::triggered, &controller_, [choose, index] { choose(index); });
      items << item;
    }
    // An item's place in this list equals its name's index, which is what ShowPictureShape looks
    // up and what the click passes on.
    return items;
  };
  aspectActions_ = addChoices(tr("Seitenverhältnis"), PictureShape::AspectNames(), "aspectAction",
                              [this](int index) { controller_.ChooseAspect(index); });
  cropActions_ = addChoices(tr("Zuschnitt"), PictureShape::CropNames(), "cropAction",
                            [this](int index) { controller_.ChooseCrop(index); });
  pictureMenu_->addSeparator();
  fillAction_ = AddCheckItem(pictureMenu_, "fillAction", tr("Fenster füllen"), false);
  connect(fillAction_, &QAction::triggered, &controller_, &PlaybackController::SetFill);
  ShowPictureShape();
}

// Aspect() and Crop() must be valid indexes into the lists built by AddPictureMenu, so the lists
// have to be filled first. Marking an item unmarks the former one of its group, and sends no
// triggered that would choose the shape again.
void ContextMenu::ShowPictureShape() {
  const PictureShape& shape = controller_.Picture();
  aspectActions_[shape.Aspect()]->setChecked(true);
  cropActions_[shape.Crop()]->setChecked(true);
  fillAction_->setChecked(shape.Fills());
}

void ContextMenu::ReadTracks() {
  ShowSubtitlesOfStartingFile();
  FillTrackMenu(audioTrackMenu_, TrackMenuModel::AudioEntries(controller_.Engine()),
                &ContextMenu::ChooseAudioTrack);
}

// The submenus stay enabled until ShowEndOfFile. The openings in between refresh the entries but
// leave this switch alone.
void ContextMenu::ShowTracksOfPlayingFile() {
  subtitleMenu_->menuAction()->setEnabled(true);
  audioTrackMenu_->menuAction()->setEnabled(true);
  ReadTracks();
}

// Serves a file that is just starting as well as the subtitle half of ReadTracks. It does not
// enable the submenu, since the tracks can be listed before the file plays.
void ContextMenu::ShowSubtitlesOfStartingFile() {
  FillTrackMenu(subtitleMenu_, TrackMenuModel::SubtitleEntries(controller_.Engine()),
                &ContextMenu::ChooseSubtitle);
  saveSubtitlesAction_->setVisible(controller_.Engine().SubtitleCount() > 0);
}

void ContextMenu::ShowEndOfFile() {
  subtitleMenu_->menuAction()->setEnabled(false);
  audioTrackMenu_->menuAction()->setEnabled(false);
}

void ContextMenu::ShowBarsChosen(bool chosen) { barsAction_->setChecked(chosen); }

void ContextMenu::ShowFullScreen(bool fullScreen) {
  barsAction_->setEnabled(!fullScreen);
  fullScreenAction_->setChecked(fullScreen);
}

// Frees the placeholder entry as well as the entries of the last rebuild, then appends the new ones.
// The choices share the submenu's one radio group, as only one track of a kind plays; the check mark
// shows the engine's choice, read again after each choice.
void ContextMenu::FillTrackMenu(QMenu* submenu, const QList<TrackMenuEntry>& entries,
                                void (ContextMenu::*choose)(int)) {
  // actions() returns a list of its own, so deleting entries does not disturb the loop. A deleted
  // action leaves its menu and group by itself; the group is no action and survives for the next
  // rebuild.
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
        // The tag is copied because the entries are a temporary list of the caller's, gone by the
        // time of a click.
        connect(entry, &QAction::triggered, this, [this, choose, tag = line.tag] { (this->*choose)(tag); });
        break;
    }
  }
}

void ContextMenu::ChooseSubtitle(int id) {
  controller_.SelectSubtitle(id);
  ReadTracksAfterChoice();
}

// The tag of an audio entry is used as an index, that of a subtitle entry as an id, so the two
// handlers are not interchangeable.
void ContextMenu::ChooseAudioTrack(int index) {
  controller_.Engine().SelectAudioAt(index);
  ReadTracksAfterChoice();
}

// Disabled without chapters, so that the keyboard passes it by. A name's "&" is no mnemonic.
void ContextMenu::ShowChapters() {
  qDeleteAll(chapterMenu_->actions());
  const QList<MediaChapter> chapters = controller_.State().Chapters();
  chapterMenu_->menuAction()->setEnabled(!chapters.isEmpty());
  for (int index = 0; index < chapters.size(); ++index) {
    const MediaChapter& chapter = chapters[index];
    const QString name = chapter.name.isEmpty() ? tr("Kapitel %1").arg(index + 1) : chapter.name;
    // "Ton & Bild" becomes "Ton && Bild", which the menu draws with one "&". Both texts go into
    // one arg() call, so a "%2" inside a chapter's name is not taken for the time's place.
    QAction* entry = chapterMenu_->addAction(
        QString("%1  %2").arg(QString(name).replace('&', "&&"), FormatMediaTime(chapter.startMs)));
    connect(entry, &QAction::triggered, &controller_,
            [this, startMs = chapter.startMs] { controller_.SeekTo(startMs); });
  }
}

// Not at once: the entry chosen is still sending its signal.
void ContextMenu::ReadTracksAfterChoice() {
  // ReadTracks deletes the entries, the clicked one and its running handler included. The queued
  // call waits until control is back in the event loop.
  QMetaObject::invokeMethod(this, &ContextMenu::ReadTracks, Qt::QueuedConnection);
}

void ContextMenu::SaveSubtitles() {
  const QString path = controller_.NowPlayingPath();
  if (!path.isEmpty()) subtitleExtractor_.Start(path);
}

void ContextMenu::SaveSnapshot() {
  // The capture list is evaluated here, on the menu's thread, so the engine and the desktop folder
  // are asked before the worker starts. The worker then uses its own copies.
  snapshots_.start(
      [this, writePicture = controller_.Engine().SnapshotWriter(), folder = DesktopFolder::Path()] {
        const QString notice = Snapshot::Notice(Snapshot::SaveAsJpeg(writePicture, folder));
        // Posts the result back, so that Notice is sent on the menu's thread, where widgets may be
        // touched.
        QMetaObject::invokeMethod(
            this, [this, notice] { emit Notice(notice); }, Qt::QueuedConnection);
      });
}
