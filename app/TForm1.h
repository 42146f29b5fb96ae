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
class TBCFluentSlider;
class TBGRAFlashProgressBar;
class TForm2;
class TForm3;
class TImage;
class TPanel;
class TPasLibVlcPlayer;

// The main window: it shows the playback controller's state and hands the user's input to it.
// Its handlers are spread over app/TForm1_*.cpp by subject.
class TForm1 : public QWidget {
  Q_OBJECT

 public:
  // What the window takes from outside; anything left empty is the real thing.
  struct Setup {
    std::unique_ptr<EngineBackend> engine;
    std::unique_ptr<PowerActions> power;
    std::optional<QStringList> arguments;  // command line without the program name
  };

  explicit TForm1(Setup setup = {});
  ~TForm1() override;

  // The window's handlers that tests and the desktop's media controls drive directly. Controls are
  // private: tests find them by their object names, which are the member names.
  void FormDropFiles(const QStringList& paths);
  void Timer1Timer();
  void Timer3Timer();
  void EnterFullScreen();
  void BeginEdgeResize(QPoint pos);  // a press on the window's own surface, near its edges
  void Panel3MouseMove(Qt::MouseButtons buttons, QPoint pos);
  void PopupMenu1Popup();
  void MenuIAnAusClick();
  void MenuLoopClick();
  void MenuProgrammBeendenClick();
  void MenuPCStandbyModusClick();
  void MenuItem1Click();
  void SubtitleItemClick(QObject* sender);
  void AudioTrackItemClick(QObject* sender);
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
  // Controls, named as the window's design names them.
  TPanel* Panel1 = nullptr;                                // video area between the bars
  TPasLibVlcPlayer* PasLibVlcPlayer1 = nullptr;            // the video, filling Panel1
  TPanel* PanelCover = nullptr;                            // cover over the video while nothing plays
  TImage* BildCover = nullptr;                             // the cover picture
  QLabel* LabelHinweis = nullptr;                          // how to open a file, over the cover picture
  TPanel* Panel2 = nullptr;                                // bottom bar
  TImage* Image1 = nullptr;                                // play button, bottom bar
  TImage* Image2 = nullptr;                                // pause button, bottom bar
  TBGRAFlashProgressBar* BGRAFlashProgressBar1 = nullptr;  // position bar, bottom bar
  TBCFluentSlider* BCFluentSlider1 = nullptr;              // volume slider, bottom bar
  TImage* Image7 = nullptr;                                // size grip, bottom bar
  TPanel* Panel3 = nullptr;                                // top bar
  TImage* Image6 = nullptr;                                // minimise button, top bar
  TImage* Image4 = nullptr;                                // close button, top bar
  QLabel* LabelZeit = nullptr;                             // time and length, top bar
  QLabel* LabelGroesse = nullptr;                          // video size, top bar
  QTimer* Timer1 = nullptr;                                // display refresh, 1 s
  QTimer* Timer2 = nullptr;                                // placement step after start-up, 10 ms
  QTimer* Timer3 = nullptr;                                // hides the pointer over the video, 5 s
  QTimer* Timer4 = nullptr;                                // starts the command-line file, 2 s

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

  std::unique_ptr<TForm2> Form2;                      // playlist window
  std::unique_ptr<TForm3> Form3;                      // info window
  std::unique_ptr<LauncherProgress> TaskbarProgress;  // progress on the launcher icon
  SubtitleExtraction SubtitleExtractor;               // runs the tools behind "Untertitel speichern"

  QString CommandLineFile;

  // Start-up and opening files.
  void FormCreate();
  void Timer4Timer();
  // Ctrl+O: the chosen file starts as a drop on the window does.
  void OpenFileDialog();
  void ShowFileStarting(bool byUser);

  // Position, time and volume.
  void BGRAFlashProgressBar1MouseDown(Qt::MouseButton button, int x);
  void BGRAFlashProgressBar1MouseMove(Qt::MouseButtons buttons, int x);
  void VolumeWheel(QPoint angleDelta);
  void PasLibVlcPlayer1MediaPlayerVideoOutChanged(int count);
  void ShowCoverWithoutVideo();

  // End of playback.
  void PasLibVlcPlayer1MediaPlayerEndReached();
  void MenuPCRunterfahrenClick();
  void BindAfterLastRow(QAction* item, PlayerState::AfterPlayback action);
  void ShowAfterLastRow();
  void MenuItem2Click();

  // Placement, resizing and full screen.
  void Timer2Timer();
  void Image6Click();
  void Image4Click();
  void PasLibVlcPlayer1DblClick();
  void Panel2MouseMove(Qt::MouseButtons buttons, QPoint pos);
  void Image7MouseMove(Qt::MouseButtons buttons, QPoint pos);
  void Image7Click();
  void Image7MouseUp();
  void FormMouseUp();
  void LeaveFullScreen();
  void TrackResize();
  void RefreshBottomBar();

  // Pointer hiding.
  void PasLibVlcPlayer1MouseMove(Qt::MouseButtons buttons, QPoint pos);

  // Transport.
  void Image1Click();
  void Image2Click();
  void PasLibVlcPlayer1MouseDown(Qt::MouseButton button);
  bool FormKeyDown(int key);

  // Context menu, tracks and extras.
  void MenuInfoClick();
  void PasLibVlcPlayer1MediaPlayerPlaying();
  void BuildSubtitleMenu(QMenu* parent);
  void BuildAudioTrackMenu(QMenu* parent);
  void MenuUntertitelSpeichernClick();
  void MenuScreenshotClick();

  void NameControls();
  enum class TResizeMode { WidthOnly, HeightOnly, Both };

  void BuildDesign();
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
