// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>
#include <QWidget>
#include <memory>
#include <optional>

#include "control/PlaybackController.h"
#include "platform/PowerActions.h"
#include "playback/EngineBackend.h"

class QTimer;
class BottomBar;
class ContextMenu;
class CoverPanel;
class FramelessChrome;
class HoverPreview;
class InfoWindow;
class KeysWindow;
class LauncherProgress;
class PlayerKeys;
class PlaylistWindow;
class PointerAutoHider;
class PositionBarPointer;
class TopBar;
class VideoNotice;
class VideoView;

// The main window: it shows the playback controller's state and hands the user's input to it.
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

  // Controls are private: tests find them by their object names.
  void OpenDroppedFiles(const QStringList& paths);
  // startupId: the launch whose file this player took (its feedback ends), or empty.
  void Raise(const QByteArray& startupId);

  bool IsFullScreen() const;
  PlaybackController& Controller() { return *controller_; }
  EngineBackend& Engine() { return controller_->Engine(); }
  const EngineBackend& Engine() const { return controller_->Engine(); }
  PlayerState& State() { return controller_->State(); }
  HoverPreview& Preview() { return *hoverPreview_; }

 signals:
  // The event loop ends; the windows are then destroyed as usual.
  void TerminateRequested();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildVideoArea();
  void BuildTimers();
  void ConnectControls();
  void ConnectController();
  void ShowStartState();
  void PlaceAfterStart();
  void PlayCommandLineFiles();
  void OpenFileDialog();
  void ShowFileStarting(bool byUser);
  void ShowVideoOut(int count);
  void ShowCoverWithoutVideo();
  void ShowRestingPicture();
  void ShowEndOfFile();
  void ShowBars(bool shown);
  void ShowPlaylist();
  void ShowInfo();
  void ShowKeysPage();
  void PlayOrPauseClicked();
  void PopupContextMenuOnVideo();
  void Terminate();

  QStringList arguments_;
  // A member, so that it goes before the child widgets: the engine's players draw into the video's
  // surfaces until they are released.
  std::unique_ptr<PlaybackController> controller_;
  std::unique_ptr<HoverPreview> hoverPreview_;      // its player goes before the engine
  std::unique_ptr<PositionBarPointer> barPointer_;  // goes before the preview it asks
  bool terminating_ = false;

  TopBar* topBar_ = nullptr;
  QWidget* videoArea_ = nullptr;    // between the bars
  VideoView* videoView_ = nullptr;  // the video, filling videoArea_
  CoverPanel* cover_ = nullptr;     // cover over the video while nothing plays
  VideoNotice* notice_ = nullptr;   // short messages over the video
  BottomBar* bottomBar_ = nullptr;
  ContextMenu* contextMenu_ = nullptr;
  FramelessChrome* chrome_ = nullptr;
  PlayerKeys* keys_ = nullptr;
  PointerAutoHider* pointerHider_ = nullptr;
  QTimer* placementTimer_ = nullptr;
  QTimer* commandLineStartDelay_ = nullptr;

  std::unique_ptr<PlaylistWindow> playlistWindow_;
  std::unique_ptr<InfoWindow> infoWindow_;
  std::unique_ptr<KeysWindow> keysWindow_;              // made at its first showing
  std::unique_ptr<LauncherProgress> launcherProgress_;  // progress on the launcher icon
};
