// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MainWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QMimeData>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>

#include "app/BarReadouts.h"
#include "app/ContextMenu.h"
#include "app/PlayerKeys.h"
#include "app/PositionBarPointer.h"
#include "control/HoverPreview.h"
#include "desktop/LauncherProgress.h"
#include "menu/InfoWindow.h"
#include "menu/KeysWindow.h"
#include "platform/LaunchFeedback.h"
#include "platform/LogindPowerActions.h"
#include "platform/NativeFileName.h"
#include "platform/SoftwareOpenGl.h"
#include "playback/LibVlcEngine.h"
#include "playback/PathText.h"
#include "playlist/PlaylistWindow.h"
#include "widgets/BottomBar.h"
#include "widgets/CoverPanel.h"
#include "widgets/FocusRing.h"
#include "widgets/FramelessChrome.h"
#include "widgets/MediaFileDialog.h"
#include "widgets/PointerAutoHider.h"
#include "widgets/PositionBar.h"
#include "widgets/PreviewPopup.h"
#include "widgets/TopBar.h"
#include "widgets/VideoNotice.h"
#include "widgets/VideoView.h"
#include "widgets/VolumeSlider.h"
#include "widgets/WorkAreaSnap.h"

namespace {

QTimer* MakeTimer(QObject* parent, const char* name, int intervalMs) {
  auto* timer = new QTimer(parent);
  timer->setObjectName(name);
  timer->setInterval(intervalMs);
  return timer;
}

// The engine keeps a file's own picture in its cache and names it by a file URL; nothing else is read.
QImage LocalPicture(const QString& url) {
  const QUrl location(url);
  return location.isLocalFile() ? QImage(location.toLocalFile()) : QImage();
}

}  // namespace

MainWindow::MainWindow(Setup setup)
    : arguments_(setup.arguments.value_or(QCoreApplication::arguments().mid(1))),
      controller_(std::make_unique<PlaybackController>(
          setup.engine ? std::move(setup.engine) : std::make_unique<LibVlcEngine>(SoftwareOpenGl::Likely()),
          setup.power ? std::move(setup.power) : std::make_unique<LogindPowerActions>())),
      hoverPreview_(std::make_unique<HoverPreview>(controller_->State(), controller_->Engine())) {
  // Only the video and the cover need X windows of their own; native siblings (the bars) make
  // the window manager place a window moved from the top bar wrongly.
  QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  setWindowTitle("Kinorama");
  setWindowIcon(QIcon(":/assets/kinorama.svg"));
  QFont font = this->font();
  font.setPixelSize(16);
  setFont(font);
  setMinimumSize(300, 150);
  setAcceptDrops(true);
  controller_->setObjectName("PlaybackController");
  topBar_ = new TopBar(this);
  BuildVideoArea();
  bottomBar_ = new BottomBar(this);
  new BarReadouts(controller_->State(), *topBar_, *bottomBar_, this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(topBar_);
  layout->addWidget(videoArea_, 1);
  layout->addWidget(bottomBar_);
  new FocusRing({topBar_, bottomBar_}, this);
  contextMenu_ = new ContextMenu(*controller_, this);
  chrome_ = new FramelessChrome({this, topBar_, bottomBar_, bottomBar_->Grip(), videoView_});
  pointerHider_ = new PointerAutoHider(videoView_, {bottomBar_, cover_}, this);
  auto* previewPopup = new PreviewPopup(this);
  previewPopup->setObjectName("PreviewPopup");
  barPointer_ = std::make_unique<PositionBarPointer>(*bottomBar_->Position(), *previewPopup, *controller_,
                                                     *hoverPreview_);
  keys_ = new PlayerKeys(*controller_, *chrome_, this);
  BuildTimers();
  playlistWindow_ = std::make_unique<PlaylistWindow>(controller_->Playlist());
  playlistWindow_->setObjectName("playlistWindow");
  infoWindow_ = std::make_unique<InfoWindow>();
  infoWindow_->setObjectName("infoWindow");
  ConnectControls();
  ConnectController();
  ShowStartState();
}

MainWindow::~MainWindow() { qApp->removeEventFilter(this); }

bool MainWindow::IsFullScreen() const { return chrome_->IsFullScreen(); }

void MainWindow::BuildVideoArea() {
  videoArea_ = new QWidget(this);
  videoArea_->setObjectName("videoArea");
  videoView_ = new VideoView(videoArea_);
  videoView_->setObjectName("videoView");
  controller_->ShowVideoIn(videoView_);
  cover_ = new CoverPanel(videoArea_);
  auto* layers = new QGridLayout(videoArea_);
  layers->setContentsMargins(0, 0, 0, 0);
  layers->addWidget(videoView_, 0, 0);
  layers->addWidget(cover_, 0, 0, Qt::AlignLeft | Qt::AlignBottom);
  cover_->raise();
  notice_ = new VideoNotice(videoArea_);
  layers->addWidget(notice_, 0, 0, Qt::AlignHCenter | Qt::AlignTop);
}

void MainWindow::BuildTimers() {
  placementTimer_ = MakeTimer(this, "placementTimer", 10);
  commandLineStartDelay_ = MakeTimer(this, "commandLineStartDelay", 2000);
  connect(placementTimer_, &QTimer::timeout, this, &MainWindow::PlaceAfterStart);
  connect(commandLineStartDelay_, &QTimer::timeout, this, &MainWindow::PlayCommandLineFiles);
}

void MainWindow::ConnectControls() {
  connect(videoView_, &VideoView::MouseDown, this, [this](Qt::MouseButton button) {
    if (button != Qt::RightButton) controller_->TogglePlayPause();
  });
  videoView_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(videoView_, &QWidget::customContextMenuRequested, this,
          [this](QPoint pos) { contextMenu_->popup(videoView_->mapToGlobal(pos)); });
  connect(keys_, &PlayerKeys::ContextMenuRequested, this, &MainWindow::PopupContextMenuOnVideo);
  connect(keys_, &PlayerKeys::OpenFileRequested, this, &MainWindow::OpenFileDialog);
  connect(keys_, &PlayerKeys::KeysPageRequested, this, &MainWindow::ShowKeysPage);
  connect(contextMenu_, &ContextMenu::KeysPageRequested, this, &MainWindow::ShowKeysPage);
  connect(topBar_, &TopBar::MinimiseClicked, this,
          [this] { setWindowState(windowState() | Qt::WindowMinimized); });
  connect(topBar_, &TopBar::CloseClicked, this, &MainWindow::Terminate);
  connect(bottomBar_, &BottomBar::PlayClicked, this, &MainWindow::PlayOrPauseClicked);
  connect(bottomBar_, &BottomBar::PauseClicked, this, &MainWindow::PlayOrPauseClicked);
  connect(contextMenu_, &ContextMenu::BarsToggled, this, &MainWindow::ShowBars);
  connect(contextMenu_, &ContextMenu::PlaylistRequested, this, &MainWindow::ShowPlaylist);
  connect(contextMenu_, &ContextMenu::InfoRequested, this, &MainWindow::ShowInfo);
  connect(contextMenu_, &ContextMenu::Notice, notice_, &VideoNotice::Show);
  connect(chrome_, &FramelessChrome::FullScreenChanged, contextMenu_, &ContextMenu::ShowFullScreen);
  connect(contextMenu_, &ContextMenu::FullScreenToggled, chrome_, &FramelessChrome::ToggleFullScreen);
  // Keys are the window's whichever child has the focus, and wheels that the video's own windows
  // leave come up to the video area: both are caught application-wide.
  qApp->installEventFilter(this);
}

// The window shows what the controller reports and hands the user's choices back to it.
void MainWindow::ConnectController() {
  PlaybackController& controller = *controller_;
  const PlayerState& state = controller.State();
  connect(&controller, &PlaybackController::FileStarting, this, &MainWindow::ShowFileStarting);
  connect(&controller, &PlaybackController::Playing, contextMenu_, &ContextMenu::ShowTracksOfPlayingFile);
  connect(&controller, &PlaybackController::Playing, this, &MainWindow::ShowCoverWithoutVideo);
  connect(&state, &PlayerState::TagsChanged, this, &MainWindow::ShowCoverWithoutVideo);
  connect(&state, &PlayerState::StateChanged, this, &MainWindow::ShowRestingPicture);
  connect(&controller, &PlaybackController::VideoOutChanged, this, &MainWindow::ShowVideoOut);
  connect(&controller, &PlaybackController::EndReached, this, &MainWindow::ShowEndOfFile);
  connect(&controller, &PlaybackController::QuitRequested, this, &MainWindow::Terminate);
  connect(&controller, &PlaybackController::RaiseRequested, this, &MainWindow::Raise);
  connect(&controller, &PlaybackController::Notice, notice_, &VideoNotice::Show);
  connect(&controller, &PlaybackController::RowSelected, playlistWindow_.get(), &PlaylistWindow::SelectRow);
  connect(playlistWindow_.get(), &PlaylistWindow::RowActivated, &controller, &PlaybackController::StartRow);
  connect(playlistWindow_.get(), &PlaylistWindow::FilesDropped, &controller,
          &PlaybackController::AppendFiles);

  VolumeSlider* volume = bottomBar_->Volume();
  connect(volume, &QAbstractSlider::valueChanged, &controller, &PlaybackController::SetVolume);
  connect(&state, &PlayerState::VolumeChanged, volume,
          [volume, &state] { volume->setValue(state.Volume()); });
  volume->setValue(state.Volume());
}

void MainWindow::ShowStartState() {
  resize(640, 415);
  QCoreApplication::processEvents();
  placementTimer_->start();
  // The command line's files open once the window is up; launches meanwhile join them.
  const auto opens = [](const QString& path) {
    return PathText::IsExistingFile(path) || PathText::IsFolder(path);
  };
  if (std::any_of(arguments_.cbegin(), arguments_.cend(), opens)) {
    controller_->WaitToOpen(arguments_);
    commandLineStartDelay_->start();
  }
  launcherProgress_ = LauncherProgress::Create(controller_->State());
  if (launcherProgress_) {
    launcherProgress_->setObjectName("launcherProgress");
    // Owned by a member, which goes before the window's children are deleted; parented only to be found.
    launcherProgress_->setParent(this);
  }
}

void MainWindow::PlaceAfterStart() {
  placementTimer_->stop();
  if (y() == 0) move(x(), 200);
  if (x() == 0) move(200, y());
  // At a large scale that place, or even the window's size, may reach past the screen's free area.
  const QRect inside = WorkAreaSnap::Inside(frameGeometry(), screen()->availableGeometry());
  resize(size() - (frameGeometry().size() - inside.size()));
  move(inside.topLeft());
}

void MainWindow::PlayCommandLineFiles() {
  commandLineStartDelay_->stop();
  controller_->OpenWaitingFiles();
}

void MainWindow::OpenDroppedFiles(const QStringList& paths) { controller_->OpenFiles(paths); }

// Ctrl+O: the chosen file starts as a drop on the window does.
void MainWindow::OpenFileDialog() {
  auto* dialog = new MediaFileDialog(this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialog, &QFileDialog::fileSelected, this,
          [this](const QString& path) { OpenDroppedFiles({path}); });
  dialog->open();
}

void MainWindow::ShowFileStarting(bool byUser) {
  setWindowTitle(NativeFileName::Shown(controller_->State().Path()));
  cover_->hide();
  if (!byUser) return;
  if (!IsFullScreen()) {
    chrome_->ShowBars(true);
    contextMenu_->ShowBarsChosen(true);
  }
  contextMenu_->ShowSubtitlesOfStartingFile();
}

// The engine may name a file's tracks only after it reports playing: the picture takes the cover's
// place once it is really there.
void MainWindow::ShowVideoOut(int count) {
  if (count <= 0) return;
  cover_->hide();
  videoView_->ShowLivePicture();
}

// A file of sound alone shows its own picture where it has one, else the cover; never a black area
// and the last video's size.
void MainWindow::ShowCoverWithoutVideo() {
  if (controller_->State().State() == PlayerState::Playback::Stopped || Engine().VideoTrackCount() != 0)
    return;
  topBar_->ShowSize({});
  const QImage picture = LocalPicture(controller_->State().Tags().artUrl);
  videoView_->ShowStill(picture);
  cover_->ShowHint(false);
  cover_->setVisible(picture.isNull());
}

// Nothing plays any more: no stale last picture, only the cover.
void MainWindow::ShowRestingPicture() {
  if (controller_->State().State() != PlayerState::Playback::Stopped) return;
  videoView_->ShowStill({});
  cover_->ShowHint(false);
  cover_->show();
}

void MainWindow::ShowEndOfFile() {
  contextMenu_->ShowEndOfFile();
  cover_->show();
}

void MainWindow::ShowBars(bool shown) {
  if (IsFullScreen()) return;
  chrome_->ShowBars(shown);
  // The bars' set heights, hidden or not: a start that shows the bars again leaves the height alone,
  // and the next "Menü" takes the same amount once more.
  const int barsHeight = topBar_->minimumHeight() + bottomBar_->minimumHeight();
  resize(width(), height() + (shown ? barsHeight : -barsHeight));
}

void MainWindow::ShowPlaylist() {
  playlistWindow_->move(x() + 50, y() + 50);
  playlistWindow_->show();
  playlistWindow_->raise();
  playlistWindow_->activateWindow();
}

void MainWindow::ShowInfo() {
  infoWindow_->move(x() + 50, y() + 50);
  // Window modality keeps the main window from input without a nested loop, so playback goes on.
  infoWindow_->setWindowModality(Qt::ApplicationModal);
  infoWindow_->show();
}

void MainWindow::ShowKeysPage() {
  if (!keysWindow_) {
    QList<KeysWindow::Entry> entries;
    for (const PlayerKeys::Line& line : PlayerKeys::Lines())
      entries.append({PlayerKeys::GroupName(line.group), line.keys, line.action});
    keysWindow_ = std::make_unique<KeysWindow>(entries);
    keysWindow_->setObjectName("keysWindow");
    // Beside this window, whole within the screen's free area, its title bar included.
    constexpr int kTitleBarRoom = 40;
    const QRect beside(pos() + QPoint(50, 50), keysWindow_->size() + QSize(0, kTitleBarRoom));
    keysWindow_->move(WorkAreaSnap::Inside(beside, screen()->availableGeometry()).topLeft());
  }
  keysWindow_->show();
  keysWindow_->raise();
  keysWindow_->activateWindow();
}

void MainWindow::PlayOrPauseClicked() { controller_->TogglePlayPause(); }

void MainWindow::PopupContextMenuOnVideo() {
  contextMenu_->popup(videoView_->mapToGlobal(videoView_->rect().center()));
}

// Keys are taken where the window receives them, before they go to the focused child and on up its
// parents, so each press is handled once and a consumed key reaches no child.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize && watched == videoView_) controller_->ShowViewSize(videoView_->size());
  if (event->type() == QEvent::KeyPress)
    return watched == windowHandle() && keys_->Handle(*static_cast<QKeyEvent*>(event));
  if (event->type() != QEvent::Wheel || (watched != videoArea_ && watched != bottomBar_->Volume()))
    return false;
  // A notch of the wheel over the video or the slider turns the volume by 5 at once.
  bottomBar_->Volume()->Turn(static_cast<QWheelEvent*>(event)->angleDelta());
  return true;
}

void MainWindow::Raise(const QByteArray& startupId) {
  setWindowState(windowState() & ~Qt::WindowMinimized);
  show();
  raise();
  LaunchFeedback::Activate(windowHandle(), startupId);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
  OpenDroppedFiles(PathText::LocalPaths(event->mimeData()->urls()));
  event->acceptProposedAction();
}

// The window manager's close (Alt+F4, the taskbar) ends the program as the close button does, even
// while the playlist or info window is still open. The close that the ending itself brings to every
// window asks no second time.
void MainWindow::closeEvent(QCloseEvent* event) {
  if (!terminating_) Terminate();
  event->accept();
}

void MainWindow::Terminate() {
  terminating_ = true;
  emit TerminateRequested();
}
