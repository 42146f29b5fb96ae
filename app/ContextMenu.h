// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMenu>
#include <QThreadPool>

#include "menu/SubtitleExtraction.h"
#include "playback/PlayerState.h"

class PlaybackController;
struct TrackMenuEntry;

// The video's context menu. Its items call the controller, or ask the window for what only the
// window can do; the check marks follow the controller's state.
class ContextMenu : public QMenu {
  Q_OBJECT

 public:
  ContextMenu(PlaybackController& controller, QWidget* parent);

  // Every opening reads the tracks anew: the engine may name them late.
  void Prepare();
  void ShowTracksOfPlayingFile();
  void ShowSubtitlesOfStartingFile();
  void ShowEndOfFile();
  // "Menü" is checked while the bars are chosen, and cannot be chosen in full screen, which
  // "Vollbild" marks.
  void ShowBarsChosen(bool chosen);
  void ShowFullScreen(bool fullScreen);

 signals:
  void BarsToggled(bool shown);
  void FullScreenToggled();
  void PlaylistRequested();
  void InfoRequested();
  void KeysPageRequested();
  // What an item did, where nothing else on the screen shows it.
  void Notice(const QString& text);

 private:
  void AddBarsAndPlaylistItems();
  void AddAfterPlaybackItems();
  void AddExtras();
  void BindAfterLastRow(QAction* item, PlayerState::AfterPlayback action);
  void ShowAfterLastRow();
  void FillTrackMenu(QMenu* submenu, const QList<TrackMenuEntry>& entries, void (ContextMenu::*choose)(int));
  void ChooseSubtitle(int id);
  void ChooseAudioTrack(int index);
  void ShowChapters();
  void AddPictureMenu();
  void ShowPictureShape();
  void ReadTracks();
  void ReadTracksAfterChoice();
  void SaveSubtitles();
  void SaveSnapshot();

  PlaybackController& controller_;
  QAction* barsAction_ = nullptr;                    // "Menü": bars on or off
  QAction* fullScreenAction_ = nullptr;              // "Vollbild", checked in full screen
  QAction* playlistAction_ = nullptr;                // "Liste": the playlist window
  QAction* loopAction_ = nullptr;                    // "Loop (Liste Wiederholen)"
  QMenu* afterPlaybackMenu_ = nullptr;               // "Nach der Wiedergabe"
  QAction* quitAfterPlaybackAction_ = nullptr;       // after the last row: quit
  QAction* hibernateAfterPlaybackAction_ = nullptr;  // after the last row: hibernate
  QAction* powerOffAfterPlaybackAction_ = nullptr;   // after the last row: power off
  QAction* snapshotAction_ = nullptr;
  QMenu* subtitleMenu_ = nullptr;
  QAction* saveSubtitlesAction_ = nullptr;  // saves the subtitle tracks of a Matroska file
  QMenu* audioTrackMenu_ = nullptr;
  QMenu* chapterMenu_ = nullptr;  // the file's chapters, each a jump to its start
  QMenu* pictureMenu_ = nullptr;  // "Bild": aspect ratio, crop, filling the window
  QList<QAction*> aspectActions_;
  QList<QAction*> cropActions_;
  QAction* fillAction_ = nullptr;
  QAction* infoAction_ = nullptr;
  QAction* keysPageAction_ = nullptr;     // "Tastenkürzel"
  QAction* quitAction_ = nullptr;         // "Beenden"
  SubtitleExtraction subtitleExtractor_;  // runs the tools behind "Untertitel speichern"
  // One snapshot after the other, each on this worker. Last: it waits for one under way before the
  // menu goes, whose notice it posts.
  QThreadPool snapshots_;
};
