// SPDX-License-Identifier: GPL-3.0-or-later
// Placement, moving, resizing and full screen of the main window, driven by real pointer events.
// It runs on the offscreen platform, where no window manager takes a drag over, so the window
// follows the pointer through the program's own code.
#include <QAction>
#include <QLabel>
#include <QScreen>
#include <QtTest>

#include "app/MainWindow.h"
#include "support/FakeEngine.h"
#include "tests/support/Patience.h"
#include "tests/support/WindowFixture.h"
#include "widgets/FramelessChrome.h"
#include "widgets/Picture.h"
#include "widgets/VideoView.h"
#include "widgets/WorkAreaSnap.h"

class PlacementTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    data_ = std::make_shared<FakeEngine::Data>();
    form_ = MakeMainWindow({.engine = std::make_unique<FakeEngine>(data_), .show = false});
  }
  void cleanup() { form_.reset(); }

  void placementStep_data() {
    QTest::addColumn<QPoint>("placed");
    QTest::addColumn<QPoint>("after");
    QTest::newRow("corner") << QPoint(0, 0) << QPoint(200, 200);
    QTest::newRow("left edge") << QPoint(0, 50) << QPoint(200, 50);
    QTest::newRow("top edge") << QPoint(70, 0) << QPoint(70, 200);
    QTest::newRow("off the edges") << QPoint(30, 40) << QPoint(30, 40);
  }
  void placementStep() {
    QFETCH(QPoint, placed);
    QFETCH(QPoint, after);
    form_->move(placed);
    Show();
    QTRY_VERIFY_WITH_TIMEOUT(!Find<QTimer>(*form_, "placementTimer")->isActive(), kPatienceMs);
    // This screen is narrower than the usual place and size need: the window stays whole on it.
    const QRect workArea = form_->screen()->availableGeometry();
    QVERIFY(workArea.contains(QRect(form_->pos(), form_->size())));
    QCOMPARE(form_->pos(), WorkAreaSnap::Inside(QRect(after, form_->size()), workArea).topLeft());
  }

  // A window that opens past the work area's edges, or bigger than it, as at a large scale.
  void openingWindowLiesWithinTheWorkArea_data() {
    QTest::addColumn<QRect>("bounds");
    QTest::addColumn<QRect>("inside");
    QTest::newRow("within") << QRect(100, 100, 640, 415) << QRect(100, 100, 640, 415);
    QTest::newRow("past the bottom") << QRect(200, 200, 640, 415) << QRect(200, 125, 640, 415);
    QTest::newRow("past the right and bottom") << QRect(400, 300, 640, 415) << QRect(320, 125, 640, 415);
    QTest::newRow("bigger than the area") << QRect(200, 200, 1280, 830) << QRect(0, 0, 960, 540);
    QTest::newRow("before the left and top") << QRect(-30, -10, 640, 415) << QRect(0, 0, 640, 415);
  }
  void openingWindowLiesWithinTheWorkArea() {
    QFETCH(QRect, bounds);
    QFETCH(QRect, inside);
    QCOMPARE(WorkAreaSnap::Inside(bounds, QRect(0, 0, 960, 540)), inside);
  }

  void twoDoubleClicksGiveBackTheBounds() {
    Show();
    data_->state = EngineState::Playing;
    const QRect before = Bounds();
    DoubleClickVideo();
    QTRY_VERIFY_WITH_TIMEOUT(form_->IsFullScreen(), kPatienceMs);
    // The window manager's full-screen state, which covers its panels as maximising does not.
    QVERIFY(form_->windowState().testFlag(Qt::WindowFullScreen));
    QVERIFY(!form_->windowState().testFlag(Qt::WindowMaximized));
    QVERIFY(Find<QWidget>(*form_, "bottomBar")->isHidden() && Find<QWidget>(*form_, "topBar")->isHidden());
    QVERIFY(!Find<QAction>(*form_, "barsAction")->isEnabled());
    // The second press of the double click toggles too, before full screen switches.
    QCOMPARE(data_->calls, QStringList({"Pause", "Pause"}));
    DoubleClickVideo();
    QTRY_VERIFY_WITH_TIMEOUT(!form_->IsFullScreen(), kPatienceMs);
    QTRY_COMPARE_WITH_TIMEOUT(Bounds(), before, kPatienceMs);
  }

  // The resize arrows belong to the bar's strips: over the picture the pointer is an arrow again.
  void resizeArrowStaysOnTheBar() {
    Show();
    auto* bar = Find<QWidget>(*form_, "bottomBar");
    auto* video = Find<VideoView>(*form_, "videoView");
    MovePointer(bar, QPoint(bar->width() - 25, bar->height() - 3));
    QCOMPARE(bar->cursor().shape(), Qt::SizeVerCursor);
    MovePointer(video, QPoint(video->width() - 25, video->height() - 20));
    QCOMPARE(video->cursor().shape(), Qt::ArrowCursor);
  }

  void barsAfterFullScreen_data() {
    QTest::addColumn<bool>("menuChecked");
    QTest::addColumn<bool>("byEscape");
    QTest::newRow("bars on, double click") << true << false;
    QTest::newRow("bars on, Esc") << true << true;
    QTest::newRow("bars off, double click") << false << false;
    QTest::newRow("bars off, Esc") << false << true;
  }
  void barsAfterFullScreen() {
    QFETCH(bool, menuChecked);
    QFETCH(bool, byEscape);
    Show();
    if (!menuChecked) Find<QAction>(*form_, "barsAction")->trigger();
    EnterFullScreenByDoubleClick();
    // The bottom bar comes up near the bottom in full screen; leaving must still follow "Menü".
    MovePointer(Find<VideoView>(*form_, "videoView"),
                QPoint(400, Find<VideoView>(*form_, "videoView")->height() - 10));
    QVERIFY(Find<QWidget>(*form_, "bottomBar")->isVisible());
    if (byEscape) {
      QTest::keyClick(form_->windowHandle(), Qt::Key_Escape);
    } else {
      DoubleClickVideo();
    }
    QTRY_VERIFY_WITH_TIMEOUT(!form_->IsFullScreen(), kPatienceMs);
    QVERIFY(Find<QAction>(*form_, "barsAction")->isEnabled());
    QCOMPARE(Find<QWidget>(*form_, "bottomBar")->isVisible(), menuChecked);
    QCOMPARE(Find<QWidget>(*form_, "topBar")->isVisible(), menuChecked);
  }

  void drags_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QPoint>("fromRightBottom");  // press point, counted from the control's right/bottom
    QTest::addColumn<QRect>("change");            // added to x, y, width, height
    QTest::newRow("grip") << "sizeGrip" << QPoint(8, 8) << QRect(0, 0, 60, 40);
    QTest::newRow("bottom bar corner") << "bottomBar" << QPoint(5, 5) << QRect(0, 0, 60, 40);
    QTest::newRow("bottom bar right edge") << "bottomBar" << QPoint(5, 30) << QRect(0, 0, 60, 0);
    QTest::newRow("bottom bar bottom edge") << "bottomBar" << QPoint(300, 5) << QRect(0, 0, 0, 40);
    // Above the zone nothing happens; the resize starts at the first move inside it.
    QTest::newRow("bottom bar, into the zone") << "bottomBar" << QPoint(300, 30) << QRect(0, 0, 0, 20);
    QTest::newRow("top bar right strip") << "topBar" << QPoint(5, 10) << QRect(0, 0, 60, 40);
    QTest::newRow("top bar surface") << "topBar" << QPoint(300, 10) << QRect(60, 40, 0, 0);
    QTest::newRow("time label") << "timeLabel" << QPoint(20, 10) << QRect();
  }
  void drags() {
    QFETCH(QString, control);
    QFETCH(QPoint, fromRightBottom);
    QFETCH(QRect, change);
    Show();
    form_->move(300, 200);
    QTRY_COMPARE_WITH_TIMEOUT(form_->pos(), QPoint(300, 200), kPatienceMs);
    QWidget* widget = Control(control);
    const QRect before = Bounds();
    Drag(widget, QPoint(widget->width(), widget->height()) - fromRightBottom, QPoint(60, 40));
    const QRect expected(before.x() + change.x(), before.y() + change.y(), before.width() + change.width(),
                         before.height() + change.height());
    QTRY_COMPARE_WITH_TIMEOUT(Bounds(), expected, kPatienceMs);
  }

  void pressInAZoneWithoutMoveDoesNotResize() {
    Show();
    const QSize before = form_->size();
    QWidget* bar = Find<QWidget>(*form_, "bottomBar");
    const QPoint corner(bar->width() - 5, bar->height() - 5);
    Press(bar, corner);
    Release(bar, corner);
    MovePointer(bar, corner + QPoint(40, 30));
    MovePointer(bar, corner - QPoint(40, 30));
    QCOMPARE(form_->size(), before);
  }

  void dragStopsAtTheMinimumSize() {
    Show();
    Drag(Find<Picture>(*form_, "sizeGrip"), QPoint(8, 8), QPoint(-1000, -1000));
    QTRY_COMPARE_WITH_TIMEOUT(form_->size(), QSize(300, 150), kPatienceMs);
  }

  void fullScreenIgnoresDragsAndZones() {
    Show();
    EnterFullScreenByDoubleClick();
    const QRect full = Bounds();
    // With the left button held on the video, a drag begun by mistake would follow the moves.
    // The top bar is hidden in full screen and the window's surface covered, so they are given the
    // moves and the press directly.
    Press(Find<VideoView>(*form_, "videoView"), QPoint(300, 100));
    for (const QPoint& pos : {QPoint(300, 10), QPoint(form_->width() - 5, 10)}) {
      QMouseEvent move(QEvent::MouseMove, pos, form_->mapToGlobal(pos), Qt::NoButton, Qt::LeftButton, {});
      QCoreApplication::sendEvent(Find<QWidget>(*form_, "topBar"), &move);
    }
    form_->findChild<FramelessChrome*>()->BeginEdgeResize(QPoint(form_->width() - 2, form_->height() - 2));
    MovePointer(Find<VideoView>(*form_, "videoView"), QPoint(200, 50));
    Release(Find<VideoView>(*form_, "videoView"), QPoint(200, 50));
    // The bottom bar comes up near the bottom; its zones and grip must not resize either.
    MovePointer(Find<VideoView>(*form_, "videoView"),
                QPoint(400, Find<VideoView>(*form_, "videoView")->height() - 10));
    QVERIFY(Find<QWidget>(*form_, "bottomBar")->isVisible());
    Drag(Find<QWidget>(*form_, "bottomBar"), QPoint(Find<QWidget>(*form_, "bottomBar")->width() - 5, 30),
         QPoint(-80, -60));
    Drag(Find<Picture>(*form_, "sizeGrip"), QPoint(8, 8), QPoint(-80, -60));
    QCOMPARE(Bounds(), full);
  }

  void snapping_data() {
    QTest::addColumn<QRect>("bounds");
    QTest::addColumn<bool>("moved");
    QTest::addColumn<QRect>("snapped");
    const QRect near(15, 990 - 300, 400, 300);  // 15 from the left, 10 above the bottom
    QTest::newRow("move near left and bottom") << near << true << QRect(0, 700, 400, 300);
    QTest::newRow("move 21 away") << QRect(21, 300, 400, 300) << true << QRect(21, 300, 400, 300);
    QTest::newRow("move past the right edge")
        << QRect(1215, -20, 400, 300) << true << QRect(1200, 0, 400, 300);
    QTest::newRow("resize near right") << QRect(500, 100, 1085, 300) << false << QRect(500, 100, 1100, 300);
    QTest::newRow("resize keeps the left") << QRect(10, 10, 300, 300) << false << QRect(10, 10, 300, 300);
  }
  void snapping() {
    QFETCH(QRect, bounds);
    QFETCH(bool, moved);
    QFETCH(QRect, snapped);
    const QRect workArea(0, 0, 1600, 1000);
    QCOMPARE(moved ? WorkAreaSnap::Moved(bounds, workArea) : WorkAreaSnap::Resized(bounds, workArea),
             snapped);
  }

  void topBarDragSnapsToTheWorkArea() {
    Show();
    const QRect workArea = form_->screen()->availableGeometry();
    form_->move(workArea.x() + 100, workArea.y() + 100);
    QTRY_COMPARE_WITH_TIMEOUT(form_->pos(), workArea.topLeft() + QPoint(100, 100), kPatienceMs);
    Drag(Find<QWidget>(*form_, "topBar"), QPoint(300, 10), QPoint(-88, -85));
    QTRY_COMPARE_WITH_TIMEOUT(form_->pos(), workArea.topLeft(), kPatienceMs);
  }

 private:
  void Show() {
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    // The placement step is over
    QTRY_VERIFY_WITH_TIMEOUT(!Find<QTimer>(*form_, "placementTimer")->isActive(), kPatienceMs);
  }
  QRect Bounds() const { return QRect(form_->pos(), form_->size()); }
  QWidget* Control(const QString& name) const {
    if (name == "sizeGrip") return Find<Picture>(*form_, "sizeGrip");
    if (name == "bottomBar") return Find<QWidget>(*form_, "bottomBar");
    if (name == "topBar") return Find<QWidget>(*form_, "topBar");
    return Find<QLabel>(*form_, "timeLabel");
  }

  // Each step puts the pointer where the event says it is, as a real mouse would.
  QPoint At(QWidget* widget, QPoint local) {
    const QPoint global = widget->mapToGlobal(local);
    QCursor::setPos(global);
    return form_->windowHandle()->mapFromGlobal(global);
  }
  void Press(QWidget* widget, QPoint local) {
    QTest::mousePress(form_->windowHandle(), Qt::LeftButton, {}, At(widget, local));
  }
  void Release(QWidget* widget, QPoint local) {
    QTest::mouseRelease(form_->windowHandle(), Qt::LeftButton, {}, At(widget, local));
  }
  void MovePointer(QWidget* widget, QPoint local) { MovePointerTo(widget->mapToGlobal(local)); }
  // Press, moves with the button held, release, and one more move as the hand comes to rest. A
  // drag counts from the first move with the button held, so the press is one pixel before it.
  void Drag(QWidget* widget, QPoint local, QPoint delta) {
    const QPoint globalStart = widget->mapToGlobal(local);
    Press(widget, local - QPoint(1, 1));
    for (const QPoint step : {QPoint(), delta / 2, delta}) MovePointerTo(globalStart + step);
    Release(form_.get(), form_->mapFromGlobal(globalStart + delta));
    MovePointerTo(globalStart + delta);
  }
  // Without a button held the event goes to the native window under the pointer, as the X
  // server would send it; with one held, to the window that took the press.
  void MovePointerTo(QPoint global) {
    QCursor::setPos(global);
    QWidget* target = form_.get();
    if (QGuiApplication::mouseButtons() == Qt::NoButton) {
      if (QWidget* under = QApplication::widgetAt(global)) target = under;
      while (!target->windowHandle()) target = target->parentWidget();
    }
    QTest::mouseMove(target->windowHandle(), target->mapFromGlobal(global));
  }
  void EnterFullScreenByDoubleClick() {
    DoubleClickVideo();
    QTRY_VERIFY_WITH_TIMEOUT(form_->IsFullScreen(), kPatienceMs);
    // Laid out anew
    QTRY_COMPARE_WITH_TIMEOUT(Find<VideoView>(*form_, "videoView")->height(), form_->height(), kPatienceMs);
  }
  void DoubleClickVideo() {
    const QPoint centre = Find<VideoView>(*form_, "videoView")->rect().center();
    QTest::mouseDClick(form_->windowHandle(), Qt::LeftButton, {},
                       At(Find<VideoView>(*form_, "videoView"), centre));
  }

  std::shared_ptr<FakeEngine::Data> data_;
  std::unique_ptr<MainWindow> form_;
};

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  PlacementTest test;
  return QTest::qExec(&test, argc, argv);
}
#include "PlacementTest.moc"
