// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <optional>

#include "menu/SubtitleExtraction.h"
#include "platform/PowerActions.h"
#include "playback/EngineBackend.h"
#include "playback/PlayerCommands.h"
#include "playback/PlayerState.h"
#include "playlist/PlaylistPass.h"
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

// The main window. Its handlers are defined in app/TForm1_*.cpp, one file per concern.
class TForm1 : public QWidget, public PlayerCommands {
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
  void StartPlayback(const QString& path);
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

  // What the desktop's media controls ask for.
  void TogglePlayPause() override;
  void StopPlayback() override;
  void StartRow(int row) override;
  void SeekTo(qint64 ms) override;
  qint64 PlaybackTimeMs() const override;
  void OpenFile(const QString& path) override;
  void SetVolume(int volume) override;
  void SetLoop(bool loop) override;
  void Quit() override;
  void Raise(const QByteArray& startupId) override;

  bool IsFullScreen() const;
  EngineBackend& Engine();
  const EngineBackend& Engine() const;
  PlayerState& State() { return state_; }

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
  QString ResolveShellLink(const QString& linkPath);
  QString ResolvedIfShortcut(const QString& path);
  // Starts the file and appends it to the playlist as the row now playing.
  void StartNowPlaying(const QString& path);
  // Ctrl+O: the chosen file starts as a drop on the window does.
  void OpenFileDialog();

  // Position, time and volume.
  void BGRAFlashProgressBar1MouseDown(Qt::MouseButton button, int x);
  void BGRAFlashProgressBar1MouseMove(Qt::MouseButtons buttons, int x);
  void VolumeWheel(QPoint angleDelta);
  void PasLibVlcPlayer1MediaPlayerStopped();
  void PasLibVlcPlayer1MediaPlayerVideoOutChanged(int count);
  void PasLibVlcPlayer1MediaPlayerTimeChanged(qint64 ms);
  void ShowCoverWithoutVideo();

  // End of playback.
  void PasLibVlcPlayer1MediaPlayerEndReached();
  void MenuPCRunterfahrenClick();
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
  void FormKeyDown(quint16& key);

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
  void ConnectPlayerState();
  void ShowAfterLastRowInState();
  void ShowRowsInState();
  void Form2RowActivated(int row);
  void Form2FilesDropped(const QStringList& paths);
  bool DispatchMouseMove(QObject* watched, QMouseEvent* event);
  bool FilterKeyPress(QObject* watched, QKeyEvent* event);
  void Terminate();
  // The file before it has just ended by itself: no stop, and bars, volume and Timer1 stay as they are.
  void StartRowAfterEnd(int row, bool selectRow);
  bool LoopsBackToFirstRow();
  void RunAfterPlaybackAction();
  bool IsNormalState() const;
  // The window's own 8-pixel resize strips; none outside the normal state.
  Qt::Edges WindowEdgesAt(QPoint pos) const;
  void StartResizeTracking(QPoint pointer, Qt::Edges edges);
  void FollowResize(QPoint pointer);

  QStringList arguments_;
  std::unique_ptr<PowerActions> power_;
  PlaylistPass pass_;
  PlayerState state_;
  bool terminating_ = false;

  QRect SavedBounds;
  bool Resizing = false;
  TResizeMode ResizeMode = TResizeMode::Both;
  QPoint ResizeStartPos;
  QSize ResizeStartSize;
  WindowDrag UserDrag{this};
};
