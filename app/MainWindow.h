// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <optional>

#include "control/PlaybackController.h"
#include "menu/SubtitleExtraction.h"
#include "platform/PowerActions.h"
#include "playback/EngineBackend.h"
#include "widgets/WindowDrag.h"

class QAction;
class QLabel;
class QMenu;
class QTimer;
class LauncherProgress;
class VolumeSlider;
class PositionBar;
class PlaylistWindow;
class InfoWindow;
class BarButton;
class Picture;
class AnchorPanel;
class VideoView;

// The main window: it shows the playback controller's state and hands the user's input to it.
// Its handlers are spread over app/MainWindow_*.cpp by subject.
class MainWindow : public QWidget {
  Q_OBJECT

 public:
  // What the window takes from outside; anything left empty is the real thing.
  struct Setup {
    std::unique_ptr<EngineBackend> engine;
    std::unique_ptr<PowerActions> power;
    std::optional<QStringList> arguments;  // command line without the program name
  };

  explicit MainWindow(Setup setup = {});
  ~MainWindow() override;

  // The window's handlers that tests and the desktop's media controls drive directly. Controls are
  // private: tests find them by their object names, which are the member names.
  void OpenDroppedFiles(const QStringList& paths);
  void RefreshDisplay();
  void HideIdlePointer();
  void EnterFullScreen();
  void BeginEdgeResize(QPoint pos);  // a press on the window's own surface, near its edges
  void TopBarMouseMove(Qt::MouseButtons buttons, QPoint pos);
  void PrepareContextMenu();
  void ToggleBars();
  void ToggleLoop();
  void ToggleQuitAfterLastRow();
  void ToggleHibernateAfterLastRow();
  void QuitFromMenu();
  void ChooseSubtitle(QObject* sender);
  void ChooseAudioTrack(QObject* sender);
  // startupId: the launch whose file this player took (its feedback ends), or empty.
  void Raise(const QByteArray& startupId);

  bool IsFullScreen() const;
  PlaybackController& Controller() { return *controller_; }
  EngineBackend& Engine() { return controller_->Engine(); }
  const EngineBackend& Engine() const { return controller_->Engine(); }
  PlayerState& State() { return controller_->State(); }

 signals:
  // The event loop ends; the windows are then destroyed as usual.
  void TerminateRequested();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // Controls; each one's object name is its member name, by which tests and behaviour trace it.
  AnchorPanel* Panel1 = nullptr;                 // video area between the bars
  VideoView* PasLibVlcPlayer1 = nullptr;         // the video, filling Panel1
  AnchorPanel* PanelCover = nullptr;             // cover over the video while nothing plays
  Picture* BildCover = nullptr;                  // the cover picture
  QLabel* LabelHinweis = nullptr;                // how to open a file, over the cover picture
  AnchorPanel* Panel2 = nullptr;                 // bottom bar
  BarButton* Image1 = nullptr;                   // play button, bottom bar
  BarButton* Image2 = nullptr;                   // pause button, bottom bar
  PositionBar* BGRAFlashProgressBar1 = nullptr;  // position bar, bottom bar
  VolumeSlider* BCFluentSlider1 = nullptr;       // volume slider, bottom bar
  Picture* Image7 = nullptr;                     // size grip, bottom bar
  AnchorPanel* Panel3 = nullptr;                 // top bar
  BarButton* Image6 = nullptr;                   // minimise button, top bar
  BarButton* Image4 = nullptr;                   // close button, top bar
  QLabel* LabelZeit = nullptr;                   // time and length, top bar
  QLabel* LabelGroesse = nullptr;                // video size, top bar
  QTimer* Timer1 = nullptr;                      // display refresh, 1 s
  QTimer* Timer2 = nullptr;                      // placement step after start-up, 10 ms
  QTimer* Timer3 = nullptr;                      // hides the pointer over the video, 5 s
  QTimer* Timer4 = nullptr;                      // starts the command-line file, 2 s

  QMenu* PopupMenu1 = nullptr;                 // context menu of the video
  QAction* MenuIAnAus = nullptr;               // "Menü": bars on or off
  QAction* MenuItem2 = nullptr;                // "Liste": the playlist window
  QAction* MenuLoop = nullptr;                 // "Loop (Liste Wiederholen)"
  QMenu* MenuItem3 = nullptr;                  // "Nach der Wiedergabe"
  QAction* MenuProgrammBeenden = nullptr;      // after the last row: quit
  QAction* MenuPCStandbyModus = nullptr;       // after the last row: hibernate
  QAction* MenuPCRunterfahren = nullptr;       // after the last row: power off
  QAction* MenuScreenshot = nullptr;           // snapshot to the desktop
  QMenu* MenuUntertitel = nullptr;             // subtitle tracks
  QAction* MenuUntertitelSpeichern = nullptr;  // saves the subtitle tracks of a Matroska file
  QMenu* MenuAudioSpur = nullptr;              // audio tracks
  QAction* MenuInfo = nullptr;                 // the info window
  QAction* MenuItem1 = nullptr;                // "Beenden"

  std::unique_ptr<PlaylistWindow> Form2;              // playlist window
  std::unique_ptr<InfoWindow> Form3;                  // info window
  std::unique_ptr<LauncherProgress> TaskbarProgress;  // progress on the launcher icon
  SubtitleExtraction SubtitleExtractor;               // runs the tools behind "Untertitel speichern"

  QString CommandLineFile;

  // Start-up and opening files.
  void ShowStartState();
  void PlayCommandLineFile();
  // Ctrl+O: the chosen file starts as a drop on the window does.
  void OpenFileDialog();
  void ShowFileStarting(bool byUser);

  // Position, time and volume.
  void SeekAtBar(Qt::MouseButton button, int x);
  void FollowPointerOnBar(Qt::MouseButtons buttons, int x);
  void VolumeWheel(QPoint angleDelta);
  void ShowVideoSize(int count);
  void ShowCoverWithoutVideo();

  // End of playback.
  void ShowEndOfFile();
  void TogglePowerOffAfterLastRow();
  void BindAfterLastRow(QAction* item, PlayerState::AfterPlayback action);
  void ShowAfterLastRow();
  void ShowPlaylist();

  // Placement, resizing and full screen.
  void PlaceAfterStart();
  void MinimiseClicked();
  void CloseClicked();
  void VideoDoubleClicked();
  void BottomBarMouseMove(Qt::MouseButtons buttons, QPoint pos);
  void GripMouseMove(Qt::MouseButtons buttons, QPoint pos);
  void GripClicked();
  void GripReleased();
  void EdgeResizeReleased();
  void LeaveFullScreen();
  void TrackResize();
  void RefreshBottomBar();

  // Pointer hiding.
  void VideoMouseMove(Qt::MouseButtons buttons, QPoint pos);

  // Transport.
  void PlayClicked();
  void PauseClicked();
  void VideoPressed(Qt::MouseButton button);
  bool HandleKey(int key);

  // Context menu, tracks and extras.
  void ShowInfo();
  void ShowTracksOfPlayingFile();
  void BuildSubtitleMenu(QMenu* parent);
  void BuildAudioTrackMenu(QMenu* parent);
  void SaveSubtitles();
  void SaveSnapshot();

  void NameControls();
  enum class TResizeMode { WidthOnly, HeightOnly, Both };

  void BuildControls();
  void BuildBottomBar();
  void BuildTopBar();
  void BuildVideoArea();
  void BuildTimers();
  void BuildPopupMenu();
  void ConnectHandlers();
  void ConnectController();
  bool DispatchMouseMove(QObject* watched, QMouseEvent* event);
  bool FilterKeyPress(QObject* watched, QKeyEvent* event);
  void Terminate();
  bool IsNormalState() const;
  // The window's own 8-pixel resize strips; none outside the normal state.
  Qt::Edges WindowEdgesAt(QPoint pos) const;
  void StartResizeTracking(QPoint pointer, Qt::Edges edges);
  void FollowResize(QPoint pointer);

  QStringList arguments_;
  // A member, so that it goes before the child widgets: the engine's players draw into the video's
  // surfaces until they are released.
  std::unique_ptr<PlaybackController> controller_;
  bool terminating_ = false;

  QRect SavedBounds;
  bool Resizing = false;
  TResizeMode ResizeMode = TResizeMode::Both;
  QPoint ResizeStartPos;
  QSize ResizeStartSize;
  WindowDrag UserDrag{this};
};
