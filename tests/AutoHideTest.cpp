// SPDX-License-Identifier: GPL-3.0-or-later
// The pointer that hides itself and the bottom bar that follows the pointer in full screen,
// driven by real pointer events on the offscreen platform.
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QtTest>

#include "app/MainWindow.h"
#include "support/FakeEngine.h"
#include "tests/support/Patience.h"
#include "tests/support/WindowFixture.h"
#include "widgets/AppCursor.h"
#include "widgets/FramelessChrome.h"
#include "widgets/Picture.h"
#include "widgets/PointerAutoHider.h"
#include "widgets/PositionBar.h"
#include "widgets/VideoView.h"
#include "widgets/VolumeSlider.h"

// Moves the cursor over a MainWindow running on a fake engine and checks whether the pointer is
// hidden, whether its countdown runs and which bars show. Each test gets a fresh window from init
// and reaches its controls by object name. Pointer moves go through MovePointer, which sets the
// global cursor position and then sends the event. Apart from the first test, which waits for the
// real timer, the tests trigger hiding directly through RunOutCountdown. The hidden state belongs
// to AppCursor and not to the window, so it has to be reset between tests.
class AutoHideTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    QCursor::setPos(0, 0);
    form_ = MakeWindow(true);
    // The placement step is over
    QTRY_VERIFY_WITH_TIMEOUT(!Find<QTimer>(*form_, "placementTimer")->isActive(), kPatienceMs);
  }
  void cleanup() {
    form_.reset();
    // A test may end with the pointer hidden; without this the next one would start that way.
    AppCursor::Reveal();
  }

  void hiddenFiveSecondsAfterStartWithoutMoves() {
    // A window of its own, looked at before the event loop runs: a loaded machine may take longer
    // than the countdown to show a window.
    cleanup();
    form_ = MakeWindow(false);
    QVERIFY(!AppCursor::IsHidden());
    // The countdown already runs on a window that has not been shown.
    QVERIFY(Find<QTimer>(*form_, "pointerHideTimer")->isActive());
    QCOMPARE(Find<QTimer>(*form_, "pointerHideTimer")->interval(), 5000);
    form_->show();
    // This waits for the real timer, so kPatienceMs has to be longer than its 5000 ms.
    QTRY_VERIFY_WITH_TIMEOUT(AppCursor::IsHidden(), kPatienceMs);
    QVERIFY(!Find<QTimer>(*form_, "pointerHideTimer")->isActive());
  }

  // "shown" tells whether a move over the control reveals the pointer, "counting" whether the
  // countdown runs again afterwards. Only the video does both: the top bar's rows leave the
  // pointer hidden, and the bottom bar's rows and the cover reveal it without a countdown.
  void movesOverAHiddenPointer_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("counting");
    QTest::newRow("top bar") << "topBar" << false << false;
    QTest::newRow("time label") << "timeLabel" << false << false;
    QTest::newRow("close button") << "closeButton" << false << false;
    QTest::newRow("position bar") << "positionBar" << false << false;
    QTest::newRow("bottom bar") << "bottomBar" << true << false;
    QTest::newRow("play button") << "playButton" << true << false;
    QTest::newRow("pause button") << "pauseButton" << true << false;
    QTest::newRow("grip") << "sizeGrip" << true << false;
    QTest::newRow("volume slider") << "volumeSlider" << true << false;
    QTest::newRow("cover") << "coverPicture" << true << false;
    QTest::newRow("video") << "videoView" << true << true;
  }
  void movesOverAHiddenPointer() {
    QFETCH(QString, control);
    QFETCH(bool, shown);
    QFETCH(bool, counting);
    RunOutCountdown();
    QVERIFY(AppCursor::IsHidden());
    QWidget* widget = Control(control);
    MovePointer(widget, QPoint(widget->width() / 2, 3));
    // One pixel further each way, so that a real change of position follows the move that brings
    // the pointer onto the widget.
    MovePointer(widget, QPoint(widget->width() / 2 + 1, 4));
    QCOMPARE(!AppCursor::IsHidden(), shown);
    QCOMPARE(Find<QTimer>(*form_, "pointerHideTimer")->isActive(), counting);
  }

  void contextMenuUnderThePointerKeepsItVisible() {
    Find<QMenu>(*form_, "contextMenu")
        ->popup(Find<VideoView>(*form_, "videoView")->mapToGlobal(QPoint(50, 50)));
    QVERIFY(QTest::qWaitForWindowExposed(Find<QMenu>(*form_, "contextMenu")));
    QCursor::setPos(Find<QMenu>(*form_, "contextMenu")->geometry().center());
    // The second round shows that a countdown run out over the menu starts again, and does not
    // merely get put off once.
    for (int check = 0; check < 2; ++check) {
      RunOutCountdown();
      QVERIFY(!AppCursor::IsHidden());
      QVERIFY(Find<QTimer>(*form_, "pointerHideTimer")->isActive());
      QCOMPARE(Find<QTimer>(*form_, "pointerHideTimer")->interval(), 5000);
    }
    // The menu is still open here, 30 pixels away from the pointer: what counts is the pointer's
    // place, not the open menu.
    QCursor::setPos(Find<QMenu>(*form_, "contextMenu")->geometry().bottomRight() + QPoint(30, 30));
    RunOutCountdown();
    QVERIFY(AppCursor::IsHidden());
    Find<QMenu>(*form_, "contextMenu")->close();
  }

  // The bar's two limits differ, so between them the earlier moves decide: 90 then 135 keeps the
  // bar, 90 then 136 hides it, and 300 alone never shows it.
  void bottomBarInFullScreen_data() {
    QTest::addColumn<QList<int>>("distancesFromBottom");
    QTest::addColumn<bool>("shown");
    QTest::newRow("far above") << QList<int>{300} << false;
    QTest::newRow("within 100") << QList<int>{300, 100} << true;
    QTest::newRow("stays up to 135") << QList<int>{90, 135} << true;
    QTest::newRow("leaves above 135") << QList<int>{90, 136} << false;
    QTest::newRow("comes back") << QList<int>{90, 200, 99} << true;
  }
  void bottomBarInFullScreen() {
    QFETCH(QList<int>, distancesFromBottom);
    QFETCH(bool, shown);
    form_->findChild<FramelessChrome*>()->EnterFullScreen();
    QTRY_VERIFY_WITH_TIMEOUT(form_->IsFullScreen(), kPatienceMs);
    QVERIFY(Find<QWidget>(*form_, "bottomBar")->isHidden());
    QTRY_COMPARE_WITH_TIMEOUT(Find<VideoView>(*form_, "videoView")->height(), form_->height(), kPatienceMs);
    for (int distance : distancesFromBottom) {
      // Distances count up from the window's lower edge: in a window 600 high, 100 gives y = 500.
      const QPoint inWindow(400, form_->height() - distance);
      MovePointer(Find<VideoView>(*form_, "videoView"),
                  Find<VideoView>(*form_, "videoView")->mapFrom(form_.get(), inWindow));
      // A hand is slower than the layout: the video has made room for the bar before the next move.
      const int barHeight =
          Find<QWidget>(*form_, "bottomBar")->isVisible() ? Find<QWidget>(*form_, "bottomBar")->height() : 0;
      // With a bar of 40 in a window 600 high, this waits until the video is 560 high; without a
      // bar, until it fills all 600.
      QTRY_COMPARE_WITH_TIMEOUT(Find<VideoView>(*form_, "videoView")->height() + barHeight, form_->height(),
                                kPatienceMs);
    }
    QCOMPARE(Find<QWidget>(*form_, "bottomBar")->isVisible(), shown);
    QVERIFY(Find<QWidget>(*form_, "topBar")->isHidden());
  }

  // Outside full screen a move near the lower edge doesn't bring back a bar hidden by hand, and
  // one near the top doesn't hide a visible one.
  void barsStayInTheNormalWindow() {
    Find<QWidget>(*form_, "bottomBar")->hide();
    MovePointer(Find<VideoView>(*form_, "videoView"),
                QPoint(100, Find<VideoView>(*form_, "videoView")->height() - 5));
    QVERIFY(Find<QWidget>(*form_, "bottomBar")->isHidden());
    Find<QWidget>(*form_, "bottomBar")->show();
    MovePointer(Find<VideoView>(*form_, "videoView"), QPoint(100, 5));
    QVERIFY(Find<QWidget>(*form_, "bottomBar")->isVisible());
  }

 private:
  static std::unique_ptr<MainWindow> MakeWindow(bool show) {
    return MakeMainWindow(
        {.engine = std::make_unique<FakeEngine>(std::make_shared<FakeEngine::Data>()), .show = show});
  }
  void RunOutCountdown() { form_->findChild<PointerAutoHider*>()->HideIdlePointer(); }
  // Names in the data rows must match these keys, since an unknown one yields a null pointer.
  QWidget* Control(const QString& name) const {
    const QHash<QString, QWidget*> controls{
        {"topBar", Find<QWidget>(*form_, "topBar")},
        {"timeLabel", Find<QLabel>(*form_, "timeLabel")},
        {"closeButton", Find<QToolButton>(*form_, "closeButton")},
        {"positionBar", Find<PositionBar>(*form_, "positionBar")},
        {"bottomBar", Find<QWidget>(*form_, "bottomBar")},
        {"playButton", Find<QToolButton>(*form_, "playButton")},
        {"pauseButton", Find<QToolButton>(*form_, "pauseButton")},
        {"sizeGrip", Find<Picture>(*form_, "sizeGrip")},
        {"volumeSlider", Find<VolumeSlider>(*form_, "volumeSlider")},
        {"coverPicture", Find<Picture>(*form_, "coverPicture")},
        {"videoView", Find<VideoView>(*form_, "videoView")},
    };
    return controls.value(name);
  }
  // The event goes to the native window under the pointer, as the X server would send it.
  void MovePointer(QWidget* widget, QPoint local) {
    const QPoint global = widget->mapToGlobal(local);
    QCursor::setPos(global);
    QWidget* native = QApplication::widgetAt(global);
    // Most widgets have no native window of their own, so the search climbs to the nearest
    // ancestor with one, at the latest the shown top-level window. The position is then mapped
    // afresh, as local refers to the widget asked for.
    if (!native) native = form_.get();
    while (!native->windowHandle()) native = native->parentWidget();
    QTest::mouseMove(native->windowHandle(), native->mapFromGlobal(global));
  }

  std::unique_ptr<MainWindow> form_;
};

int main(int argc, char** argv) {
  // Has to be set before QApplication is constructed, which is when Qt picks its platform plugin.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  AutoHideTest test;
  return QTest::qExec(&test, argc, argv);
}
#include "AutoHideTest.moc"
