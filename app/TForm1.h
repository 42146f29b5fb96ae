#pragma once

#include <QWidget>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <memory>
#include <optional>

#include "widgets/WindowDrag.h"
#include "menu/SubtitleExtraction.h"
#include "platform/PowerActions.h"
#include "playback/EngineBackend.h"
#include "playback/PlayerCommands.h"
#include "playback/PlayerState.h"
#include "playlist/PlaylistPass.h"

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

// The main window. Its handlers are defined in the folder of the subsystem they belong to.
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

  // Controls, named as the window's design names them.
  TPanel* Panel1 = nullptr;
  TPasLibVlcPlayer* PasLibVlcPlayer1 = nullptr;
  TPanel* PanelCover = nullptr;
  TImage* BildCover = nullptr;
  TPanel* Panel2 = nullptr;
  TImage* Image1 = nullptr;
  TImage* Image2 = nullptr;
  TBGRAFlashProgressBar* BGRAFlashProgressBar1 = nullptr;
  TBCFluentSlider* BCFluentSlider1 = nullptr;
  TImage* Image7 = nullptr;
  TPanel* Panel3 = nullptr;
  TImage* Image6 = nullptr;
  TImage* Image4 = nullptr;
  QLabel* LabelZeit = nullptr;
  QLabel* LabelGroesse = nullptr;
  QTimer* Timer1 = nullptr;
  QTimer* Timer2 = nullptr;
  QTimer* Timer3 = nullptr;
  QTimer* Timer4 = nullptr;

  QMenu* PopupMenu1 = nullptr;
  QAction* MenuIAnAus = nullptr;
  QAction* MenuItem2 = nullptr;
  QAction* MenuLoop = nullptr;
  QMenu* MenuItem3 = nullptr;
  QAction* MenuProgrammBeenden = nullptr;
  QAction* MenuPCStandbyModus = nullptr;
  QAction* MenuPCRunterfahren = nullptr;
  QAction* MenuScreenshot = nullptr;
  QMenu* MenuUntertitel = nullptr;
  QAction* MenuUntertitelSpeichern = nullptr;
  QMenu* MenuAudioSpur = nullptr;
  QAction* MenuInfo = nullptr;
  QAction* MenuItem1 = nullptr;

  std::unique_ptr<TForm2> Form2;
  std::unique_ptr<TForm3> Form3;
  std::unique_ptr<LauncherProgress> TaskbarProgress;
  // Runs the tools behind "Untertitel speichern".
  SubtitleExtraction SubtitleExtractor;

  QString CommandLineFile;

  // Start-up and opening files.
  void FormCreate();
  void FormDropFiles(const QStringList& paths);
  void Timer4Timer();
  void StartPlayback(const QString& path);
  QString ResolveShellLink(const QString& linkPath);
  QString ResolvedIfShortcut(const QString& path);
  // Starts the file and appends it to the playlist as the row now playing.
  void StartNowPlaying(const QString& path);

  // Position, time and volume.
  void Timer1Timer();
  void BGRAFlashProgressBar1MouseDown(Qt::MouseButton button, int x);
  void PasLibVlcPlayer1MediaPlayerStopped();
  void PasLibVlcPlayer1MediaPlayerVideoOutChanged(int count);
  void PasLibVlcPlayer1MediaPlayerTimeChanged(qint64 ms);

  // End of playback.
  void PasLibVlcPlayer1MediaPlayerEndReached();
  void MenuLoopClick();
  void MenuProgrammBeendenClick();
  void MenuPCStandbyModusClick();
  void MenuPCRunterfahrenClick();
  void MenuItem2Click();

  // Placement, resizing and full screen.
  void Timer2Timer();
  void Image6Click();
  void Image4Click();
  void PasLibVlcPlayer1DblClick();
  void Panel3MouseMove(Qt::MouseButtons buttons, QPoint pos);
  void Panel2MouseMove(Qt::MouseButtons buttons, QPoint pos);
  void Image7MouseMove(Qt::MouseButtons buttons, QPoint pos);
  void Image7Click();
  void Image7MouseUp();
  void FormMouseUp();
  void BeginEdgeResize(QPoint pos);  // a press on the window's own surface, near its edges
  void EnterFullScreen();
  void LeaveFullScreen();
  void TrackResize();
  void RefreshBottomBar();

  // Pointer hiding.
  void Timer3Timer();
  void PasLibVlcPlayer1MouseMove(Qt::MouseButtons buttons, QPoint pos);

  // Transport, and what the desktop's media controls ask for.
  void TogglePlayPause() override;
  void StopPlayback() override;
  void StartRow(int row) override;
  void SeekTo(qint64 ms) override;
  qint64 PlaybackTimeMs() const override;
  void OpenFile(const QString& path) override;
  void SetVolume(int volume) override;
  void SetLoop(bool loop) override;
  void Quit() override;
  void Raise() override;
  void Image1Click();
  void Image2Click();
  void PasLibVlcPlayer1MouseDown(Qt::MouseButton button);
  void FormKeyDown(quint16& key);

  // Context menu, tracks and extras.
  void PopupMenu1Popup();
  void MenuIAnAusClick();
  void MenuInfoClick();
  void MenuItem1Click();
  void PasLibVlcPlayer1MediaPlayerPlaying();
  void BuildSubtitleMenu(QMenu* parent);
  void BuildAudioTrackMenu(QMenu* parent);
  void SubtitleItemClick(QObject* sender);
  void AudioTrackItemClick(QObject* sender);
  void MenuUntertitelSpeichernClick();
  void MenuScreenshotClick();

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
