// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MainWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <QtMath>

#include "desktop/LauncherProgress.h"
#include "menu/InfoWindow.h"
#include "platform/LogindPowerActions.h"
#include "platform/SoftwareOpenGl.h"
#include "playback/LibVlcEngine.h"
#include "playback/PathText.h"
#include "playlist/PlaylistWindow.h"
#include "widgets/AnchorPanel.h"
#include "widgets/AppCursor.h"
#include "widgets/BarButton.h"
#include "widgets/MenuItemClick.h"
#include "widgets/Picture.h"
#include "widgets/PositionBar.h"
#include "widgets/ResizeZone.h"
#include "widgets/VideoView.h"
#include "widgets/VolumeSlider.h"

namespace {

const QColor kBarColor(30, 30, 30);
const QColor kLabelColor(100, 100, 100);
const AnchorPanel::Anchors kTopRight = AnchorPanel::akTop | AnchorPanel::akRight;

QLabel* MakeBarLabel(QWidget* parent) {
  auto* label = new QLabel(parent);
  QFont narrow;
  // The metric twin of "Arial Narrow" by name, so that it is found where no alias maps one to the other.
  narrow.setFamilies({"Arial Narrow", "Liberation Sans Narrow"});
  narrow.setPixelSize(16);
  label->setFont(narrow);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, kLabelColor);
  label->setPalette(palette);
  return label;
}

// The width of the widest text a label shows, in the font really installed rather than the one asked for.
int WidthOfWidest(const QLabel* label, const QString& widestText) {
  return qCeil(QFontMetricsF(label->font()).horizontalAdvance(widestText));
}

// A handle rather than a button: it is dragged, and a click fits the window to the video.
Picture* MakeGrip(QWidget* parent) {
  auto* grip = new Picture(parent);
  grip->SetPicture(":/assets/grip.svg");
  grip->setCursor(Qt::PointingHandCursor);
  return grip;
}

QTimer* MakeTimer(QObject* parent, int intervalMs) {
  auto* timer = new QTimer(parent);
  timer->setInterval(intervalMs);
  return timer;
}

QAction* MakeCheckItem(QMenu* menu, const QString& caption, bool checked) {
  QAction* item = menu->addAction(caption);
  item->setCheckable(true);
  item->setChecked(checked);
  return item;
}

QMenu* MakeTrackSubmenu(QMenu* parent, const QString& caption, const QString& placeholder) {
  QMenu* submenu = parent->addMenu(caption);
  submenu->menuAction()->setEnabled(false);
  submenu->addAction(placeholder);
  return submenu;
}

}  // namespace

MainWindow::MainWindow(Setup setup)
    : arguments_(setup.arguments.value_or(QCoreApplication::arguments().mid(1))),
      controller_(std::make_unique<PlaybackController>(
          setup.engine ? std::move(setup.engine) : std::make_unique<LibVlcEngine>(SoftwareOpenGl::Likely()),
          setup.power ? std::move(setup.power) : std::make_unique<LogindPowerActions>())) {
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
  PasLibVlcPlayer1 = new VideoView(nullptr);
  controller_->ShowVideoIn(PasLibVlcPlayer1);
  BuildControls();
  ConnectHandlers();
  ShowStartState();
  Form2 = std::make_unique<PlaylistWindow>(controller_->Playlist());
  Form3 = std::make_unique<InfoWindow>();
  ConnectController();
  NameControls();
}

MainWindow::~MainWindow() { qApp->removeEventFilter(this); }

// A borderless window maximised is meant to cover the taskbar; an X11 window manager
// leaves its panels in view of a maximised window and hides them only from a window in its
// full-screen state. So that state is what full screen means for placement, the bars and Esc.
bool MainWindow::IsFullScreen() const { return windowState().testFlag(Qt::WindowFullScreen); }

// Every control is found by its object name, which tests and behaviour are traced by.
void MainWindow::NameControls() {
  const std::initializer_list<std::pair<QObject*, const char*>> controls = {
      {Panel1, "Panel1"},
      {PasLibVlcPlayer1, "PasLibVlcPlayer1"},
      {PanelCover, "PanelCover"},
      {BildCover, "BildCover"},
      {LabelHinweis, "LabelHinweis"},
      {Panel2, "Panel2"},
      {Image1, "Image1"},
      {Image2, "Image2"},
      {BGRAFlashProgressBar1, "BGRAFlashProgressBar1"},
      {BCFluentSlider1, "BCFluentSlider1"},
      {Image7, "Image7"},
      {Panel3, "Panel3"},
      {Image6, "Image6"},
      {Image4, "Image4"},
      {LabelZeit, "LabelZeit"},
      {LabelGroesse, "LabelGroesse"},
      {Timer1, "Timer1"},
      {Timer2, "Timer2"},
      {Timer3, "Timer3"},
      {Timer4, "Timer4"},
      {PopupMenu1, "PopupMenu1"},
      {MenuIAnAus, "MenuIAnAus"},
      {MenuItem2, "MenuItem2"},
      {MenuLoop, "MenuLoop"},
      {MenuItem3, "MenuItem3"},
      {MenuProgrammBeenden, "MenuProgrammBeenden"},
      {MenuPCStandbyModus, "MenuPCStandbyModus"},
      {MenuPCRunterfahren, "MenuPCRunterfahren"},
      {MenuScreenshot, "MenuScreenshot"},
      {MenuUntertitel, "MenuUntertitel"},
      {MenuUntertitelSpeichern, "MenuUntertitelSpeichern"},
      {MenuAudioSpur, "MenuAudioSpur"},
      {MenuInfo, "MenuInfo"},
      {MenuItem1, "MenuItem1"},
      {Form2.get(), "Form2"},
      {Form3.get(), "Form3"},
      {&SubtitleExtractor, "SubtitleExtractor"},
      {TaskbarProgress.get(), "TaskbarProgress"},
      {controller_.get(), "PlaybackController"},
  };
  for (const auto& [control, name] : controls) {
    if (control) control->setObjectName(name);
  }
  // Owned by members, which go before the window's children are deleted; parented only to be found.
  SubtitleExtractor.setParent(this);
  if (TaskbarProgress) TaskbarProgress->setParent(this);
}

void MainWindow::BuildControls() {
  Panel3 = new AnchorPanel(this, QSize(640, 20));
  Panel1 = new AnchorPanel(this, QSize(640, 305));
  Panel2 = new AnchorPanel(this, QSize(640, 35));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(Panel3);
  layout->addWidget(Panel1, 1);
  layout->addWidget(Panel2);
  BuildTopBar();
  BuildVideoArea();
  BuildBottomBar();
  BuildTimers();
  BuildPopupMenu();
}

void MainWindow::BuildTopBar() {
  Panel3->setFixedHeight(20);
  Panel3->SetColor(kBarColor);
  Image6 = new BarButton(Panel3, ":/assets/minimize.svg", tr("Minimieren"));
  Panel3->Place(Image6, QRect(592, 4, 12, 12), kTopRight);
  Image4 = new BarButton(Panel3, ":/assets/close.svg", tr("Schließen"));
  Panel3->Place(Image4, QRect(622, 4, 12, 12), kTopRight);
  LabelZeit = MakeBarLabel(Panel3);
  LabelZeit->setText("00:00:00 - 00:00:00");
  const int timeWidth = WidthOfWidest(LabelZeit, LabelZeit->text());
  Panel3->Place(LabelZeit, QRect(5, -1, timeWidth, 20));
  LabelGroesse = MakeBarLabel(Panel3);
  LabelGroesse->setText("1920x1080");
  // The labels grow with their captions; the size label keeps its 8 px gap.
  Panel3->Place(LabelGroesse, QRect(5 + timeWidth + 8, -1,
                                    WidthOfWidest(LabelGroesse, tr("Größe: %1x%2").arg(3840).arg(2160)), 20));
}

void MainWindow::BuildVideoArea() {
  PasLibVlcPlayer1->setParent(Panel1);
  Panel1->Place(PasLibVlcPlayer1, QRect(215, 175, 155, 110));
  PanelCover = new AnchorPanel(Panel1, QSize(170, 90));
  PanelCover->SetColor(Qt::black);
  // The cover must stay above the video's native window, so it needs a native window too.
  PanelCover->setAttribute(Qt::WA_NativeWindow);
  Panel1->Place(PanelCover, QRect(0, 215, 170, 90), AnchorPanel::akLeft | AnchorPanel::akBottom);
  PanelCover->raise();
  BildCover = new Picture(PanelCover);
  BildCover->SetPicture(":/assets/cover.svg");
  PanelCover->Place(BildCover, QRect(0, 5, 170, 95), {});
  LabelHinweis = new QLabel(tr("Datei hierher ziehen"), PanelCover);
  LabelHinweis->setAlignment(Qt::AlignCenter);
  // Presses, moves and drops reach the cover under it.
  LabelHinweis->setAttribute(Qt::WA_TransparentForMouseEvents);
  QPalette palette = LabelHinweis->palette();
  palette.setColor(QPalette::WindowText, QColor(243, 243, 243));
  LabelHinweis->setPalette(palette);
  QFont font = LabelHinweis->font();
  font.setPixelSize(13);
  LabelHinweis->setFont(font);
  PanelCover->Place(LabelHinweis, QRect(0, 2, 170, 18), {});
}

void MainWindow::BuildBottomBar() {
  Panel2->setFixedHeight(35);
  Panel2->SetColor(kBarColor);
  Image1 = new BarButton(Panel2, ":/assets/play.svg", tr("Abspielen"));
  Panel2->Place(Image1, QRect(10, 11, 12, 12));
  Image2 = new BarButton(Panel2, ":/assets/pause.svg", tr("Pause"));
  Panel2->Place(Image2, QRect(40, 11, 12, 12));
  BGRAFlashProgressBar1 = new PositionBar(Panel2);
  BGRAFlashProgressBar1->setToolTip(tr("Position"));
  BGRAFlashProgressBar1->setAccessibleName(tr("Position"));
  Panel2->Place(BGRAFlashProgressBar1, QRect(60, 10, 482, 12),
                AnchorPanel::akLeft | AnchorPanel::akTop | AnchorPanel::akRight);
  BCFluentSlider1 = new VolumeSlider(Panel2);
  BCFluentSlider1->setToolTip(tr("Lautstärke"));
  BCFluentSlider1->setAccessibleName(tr("Lautstärke"));
  Panel2->Place(BCFluentSlider1, QRect(547, 1, 68, 32), kTopRight);
  Image7 = MakeGrip(Panel2);
  Image7->setToolTip(tr("Fenster anpassen"));
  Panel2->Place(Image7, QRect(622, 17, 16, 16), kTopRight);
}

void MainWindow::BuildTimers() {
  Timer1 = MakeTimer(this, 1000);
  Timer2 = MakeTimer(this, 10);
  Timer3 = MakeTimer(this, 5000);
  Timer4 = MakeTimer(this, 2000);
  Timer3->start();
}

void MainWindow::BuildPopupMenu() {
  PopupMenu1 = new QMenu(this);
  MenuIAnAus = MakeCheckItem(PopupMenu1, tr("Menü"), true);
  PopupMenu1->addSeparator();
  MenuItem2 = PopupMenu1->addAction(tr("Liste"));
  MenuLoop = MakeCheckItem(PopupMenu1, tr("Loop (Liste Wiederholen)"), true);
  PopupMenu1->addSeparator();
  MenuItem3 = PopupMenu1->addMenu(tr("Nach der Wiedergabe"));
  MenuProgrammBeenden = MakeCheckItem(MenuItem3, tr("Programm Beenden"), false);
  MenuItem3->addSeparator();
  MenuPCStandbyModus = MakeCheckItem(MenuItem3, tr("PC Standby-Modus"), false);
  MenuItem3->addSeparator();
  MenuPCRunterfahren = MakeCheckItem(MenuItem3, tr("PC Runterfahren"), false);
  // One action at most runs after the last file, and none is a choice as well.
  QActionGroup* afterPlayback = MakeRadioGroup(MenuItem3);
  for (QAction* item : {MenuProgrammBeenden, MenuPCStandbyModus, MenuPCRunterfahren})
    item->setActionGroup(afterPlayback);
  PopupMenu1->addSeparator();
  MenuScreenshot = PopupMenu1->addAction(tr("Bild auf Desktop speichern"));
  PopupMenu1->addSeparator();
  MenuUntertitel = MakeTrackSubmenu(PopupMenu1, "MenuUntertitel", "MenuUntertitel1");
  MenuUntertitelSpeichern = PopupMenu1->addAction(tr("Untertitel speichern"));
  MenuUntertitelSpeichern->setVisible(false);
  PopupMenu1->addSeparator();
  MenuAudioSpur = MakeTrackSubmenu(PopupMenu1, "MenuAudioSpur", "MenuIAudioSpur1");
  PopupMenu1->addSeparator();
  MenuInfo = PopupMenu1->addAction(tr("info..."));
  PopupMenu1->addSeparator();
  MenuItem1 = PopupMenu1->addAction(tr("Beenden"));
}

void MainWindow::ConnectHandlers() {
  auto* player = PasLibVlcPlayer1;
  connect(player, &VideoView::MouseDown, this, &MainWindow::VideoPressed);
  connect(player, &VideoView::MouseMove, this, &MainWindow::VideoMouseMove);
  connect(player, &VideoView::DblClick, this, &MainWindow::VideoDoubleClicked);
  player->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(player, &QWidget::customContextMenuRequested, this,
          [this](QPoint pos) { PopupMenu1->popup(PasLibVlcPlayer1->mapToGlobal(pos)); });
  connect(PopupMenu1, &QMenu::aboutToShow, this, &MainWindow::PrepareContextMenu);

  connect(Image1, &QToolButton::clicked, this, &MainWindow::PlayClicked);
  connect(Image2, &QToolButton::clicked, this, &MainWindow::PauseClicked);
  connect(Image4, &QToolButton::clicked, this, &MainWindow::CloseClicked);
  connect(Image6, &QToolButton::clicked, this, &MainWindow::MinimiseClicked);
  connect(Image7, &Picture::Click, this, &MainWindow::GripClicked);

  connect(Timer1, &QTimer::timeout, this, &MainWindow::RefreshDisplay);
  connect(Timer2, &QTimer::timeout, this, &MainWindow::PlaceAfterStart);
  connect(Timer3, &QTimer::timeout, this, &MainWindow::HideIdlePointer);
  connect(Timer4, &QTimer::timeout, this, &MainWindow::PlayCommandLineFile);

  OnMenuItemClick(MenuIAnAus, [this] { ToggleBars(); });
  OnMenuItemClick(MenuItem2, [this] { ShowPlaylist(); });
  OnMenuItemClick(MenuScreenshot, [this] { SaveSnapshot(); });
  OnMenuItemClick(MenuUntertitelSpeichern, [this] { SaveSubtitles(); });
  OnMenuItemClick(MenuInfo, [this] { ShowInfo(); });
  OnMenuItemClick(MenuItem1, [this] { QuitFromMenu(); });

  for (QWidget* control :
       {static_cast<QWidget*>(Panel2), static_cast<QWidget*>(Panel3), static_cast<QWidget*>(PanelCover),
        static_cast<QWidget*>(BildCover), static_cast<QWidget*>(Image1), static_cast<QWidget*>(Image2),
        static_cast<QWidget*>(Image7), static_cast<QWidget*>(BCFluentSlider1),
        static_cast<QWidget*>(LabelZeit), static_cast<QWidget*>(LabelGroesse),
        static_cast<QWidget*>(BGRAFlashProgressBar1)}) {
    control->setMouseTracking(true);
  }
  // Keys are the window's whichever child has the focus, so they are caught application-wide.
  qApp->installEventFilter(this);
}

// The window shows what the controller reports and hands the user's choices back to it.
void MainWindow::ConnectController() {
  PlaybackController& controller = *controller_;
  const PlayerState& state = controller.State();
  connect(&controller, &PlaybackController::FileStarting, this, &MainWindow::ShowFileStarting);
  connect(&controller, &PlaybackController::Playing, this, &MainWindow::ShowTracksOfPlayingFile);
  connect(&controller, &PlaybackController::Playing, this, &MainWindow::ShowCoverWithoutVideo);
  connect(&controller, &PlaybackController::VideoOutChanged, this, &MainWindow::ShowVideoSize);
  connect(&controller, &PlaybackController::EndReached, this, &MainWindow::ShowEndOfFile);
  connect(&controller, &PlaybackController::QuitRequested, this, &MainWindow::QuitFromMenu);
  connect(&controller, &PlaybackController::RaiseRequested, this, &MainWindow::Raise);
  connect(&controller, &PlaybackController::RowSelected, Form2.get(), &PlaylistWindow::SelectRow);
  connect(Form2.get(), &PlaylistWindow::RowActivated, &controller, &PlaybackController::StartRow);
  connect(Form2.get(), &PlaylistWindow::FilesDropped, &controller, &PlaybackController::AppendFiles);

  connect(BCFluentSlider1, &QAbstractSlider::valueChanged, &controller, &PlaybackController::SetVolume);
  connect(&state, &PlayerState::VolumeChanged, BCFluentSlider1,
          [this, &state] { BCFluentSlider1->setValue(state.Volume()); });
  BCFluentSlider1->setValue(state.Volume());
  // The check marks and the controller follow each other; each side signals real changes only.
  connect(MenuLoop, &QAction::toggled, &controller, &PlaybackController::SetLoop);
  connect(&state, &PlayerState::LoopChanged, MenuLoop,
          [this, &state] { MenuLoop->setChecked(state.Loop()); });
  MenuLoop->setChecked(state.Loop());
  BindAfterLastRow(MenuProgrammBeenden, PlayerState::AfterPlayback::Quit);
  BindAfterLastRow(MenuPCStandbyModus, PlayerState::AfterPlayback::Hibernate);
  BindAfterLastRow(MenuPCRunterfahren, PlayerState::AfterPlayback::PowerOff);
  connect(&state, &PlayerState::AfterLastRowChanged, this, &MainWindow::ShowAfterLastRow);
  ShowAfterLastRow();
}

void MainWindow::ShowStartState() {
  resize(640, 415);
  Panel1->Fill(PasLibVlcPlayer1);
  LabelZeit->clear();
  LabelGroesse->clear();
  // Nothing has played yet.
  BGRAFlashProgressBar1->SetValue(0);
  QCoreApplication::processEvents();
  Timer2->start();
  Timer4->stop();
  MenuUntertitel->setTitle(tr("Untertitel"));
  MenuAudioSpur->setTitle(tr("Tonspur"));
  PanelCover->Fill(BildCover);
  PanelCover->show();
  if (!arguments_.isEmpty()) {
    CommandLineFile = arguments_.first();
    if (PathText::IsExistingFile(CommandLineFile)) Timer4->start();
  }
  TaskbarProgress = LauncherProgress::Create(controller_->State());
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress: return FilterKeyPress(watched, static_cast<QKeyEvent*>(event));
    case QEvent::MouseMove: return DispatchMouseMove(watched, static_cast<QMouseEvent*>(event));
    case QEvent::MouseButtonPress:
      if (watched != BGRAFlashProgressBar1) return false;
      SeekAtBar(static_cast<QMouseEvent*>(event)->button(),
                int(static_cast<QMouseEvent*>(event)->position().x()));
      return true;
    case QEvent::MouseButtonRelease:
      if (watched == Image7) GripReleased();
      return false;
    case QEvent::Wheel:
      // Wheels that the video's own windows leave come up to the video area.
      if (watched != Panel1 && watched != BCFluentSlider1) return false;
      VolumeWheel(static_cast<QWheelEvent*>(event)->angleDelta());
      return true;
    default: return false;
  }
}

// Taken where the window receives the key, before it goes to the focused child and on up its
// parents, so each press is handled once and a consumed key reaches no child.
bool MainWindow::FilterKeyPress(QObject* watched, QKeyEvent* event) {
  if (watched != windowHandle()) return false;
  if (event->matches(QKeySequence::Open)) {
    OpenFileDialog();
    return true;
  }
  return HandleKey(event->key());
}

// Each control's moves go to its own handler only, never to its parent's as well.
bool MainWindow::DispatchMouseMove(QObject* watched, QMouseEvent* event) {
  const Qt::MouseButtons buttons = event->buttons();
  const QPoint pos = event->position().toPoint();
  if (watched == Panel3) {
    TopBarMouseMove(buttons, pos);
  } else if (watched == Panel2) {
    BottomBarMouseMove(buttons, pos);
  } else if (watched == Image7) {
    GripMouseMove(buttons, pos);
  } else if (watched == this) {
    setCursor(ResizeZone::ShapeFor(WindowEdgesAt(pos)));
  } else if (watched == Image1 || watched == Image2 || watched == PanelCover || watched == BildCover) {
    AppCursor::Reveal();
  } else if (watched == BGRAFlashProgressBar1) {
    FollowPointerOnBar(buttons, pos.x());
  } else if (watched == BCFluentSlider1) {
    AppCursor::Reveal();
    return false;  // the slider drags with it
  } else if (watched != LabelZeit && watched != LabelGroesse && watched != Image4 && watched != Image6) {
    return false;
  }
  return true;
}

void MainWindow::mousePressEvent(QMouseEvent* event) {
  if (childAt(event->position().toPoint())) return;
  BeginEdgeResize(event->position().toPoint());
}

void MainWindow::mouseReleaseEvent(QMouseEvent* event) {
  if (!childAt(event->position().toPoint())) EdgeResizeReleased();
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
