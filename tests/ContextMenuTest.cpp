// SPDX-License-Identifier: GPL-3.0-or-later
// The context menu of the video: its opening, the bar switch "Menü", the info window and "Beenden".
#include <QAccessible>
#include <QAction>
#include <QActionGroup>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest>

#include "app/ContextMenu.h"
#include "app/MainWindow.h"
#include "menu/InfoWindow.h"
#include "tests/support/PaintWatch.h"
#include "tests/support/Patience.h"
#include "tests/support/PostedEvents.h"
#include "tests/support/TestMedia.h"
#include "tests/support/WindowFixture.h"
#include "widgets/AppCursor.h"
#include "widgets/FramelessChrome.h"
#include "widgets/Picture.h"
#include "widgets/VideoView.h"

// Drives a real main window through its named actions and through right clicks, and reads the
// result from widgets, signals and, for the separators, the screen itself. init() builds a new
// window for each test and each data row, and cleanup() takes it down again. What the window
// system settles in its own time, such as positions and sizes, is awaited up to kPatienceMs. What
// must not happen is checked only after PostedEvents::Delivered(), because a check made too early
// would pass for the wrong reason.
class ContextMenuTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    // Built hidden, so that its place is set before it first appears on the screen.
    form_ = MakeMainWindow({.show = false});
    form_->move(100, 80);
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
  }
  // Runs after a failed test as well, when a menu or the modal info window may still be open and
  // would take the input of the next test. The pointer's state is not tied to the window, so it is
  // put back separately.
  void cleanup() {
    Find<QMenu>(*form_, "contextMenu")->hide();
    FindInfoWindow()->hide();
    form_.reset();
    AppCursor::Reveal();
  }

  void rightClickOnVideoOpensMenuWithPointerShown() {
    // Hidden first, so that the check below shows that opening the menu brought the pointer back.
    AppCursor::Hide();
    RightClick(Find<VideoView>(*form_, "videoView"));
    QTRY_VERIFY_WITH_TIMEOUT(Find<QMenu>(*form_, "contextMenu")->isVisible(), kPatienceMs);
    QVERIFY(!AppCursor::IsHidden());
    // Rebuilt even though nothing has enabled the submenus yet.
    QCOMPARE(Find<QMenu>(*form_, "subtitleMenu")->actions().first()->text(), QString("Untertitel"));
    QCOMPARE(Find<QMenu>(*form_, "audioTrackMenu")->actions().first()->text(), QString("Audio"));
    QVERIFY(!Find<QMenu>(*form_, "audioTrackMenu")->menuAction()->isEnabled());
  }

  void rightClickElsewhereOpensNothing_data() {
    QTest::addColumn<QString>("control");
    QTest::newRow("top bar") << "topBar";
    QTest::newRow("bottom bar") << "bottomBar";
    QTest::newRow("cover") << "coverPicture";
    QTest::newRow("window") << "main window";
  }
  void rightClickElsewhereOpensNothing() {
    QFETCH(QString, control);
    // The rows carry names instead of widgets because the data function runs before init(), when
    // the window of this run does not exist yet.
    const QMap<QString, QWidget*> controls = {{"topBar", Find<QWidget>(*form_, "topBar")},
                                              {"bottomBar", Find<QWidget>(*form_, "bottomBar")},
                                              {"coverPicture", Find<Picture>(*form_, "coverPicture")},
                                              {"main window", form_.get()}};
    RightClick(controls[control]);
    QVERIFY(PostedEvents::Delivered());
    QVERIFY(!Find<QMenu>(*form_, "contextMenu")->isVisible());
  }

  void menuTwiceRestoresHeightAndBars() {
    const QRect before = form_->geometry();
    const int videoHeight = Find<QWidget>(*form_, "videoArea")->height();
    Find<QAction>(*form_, "barsAction")->trigger();
    QVERIFY(!Find<QAction>(*form_, "barsAction")->isChecked());
    QVERIFY(Find<QWidget>(*form_, "bottomBar")->isHidden());
    QVERIFY(Find<QWidget>(*form_, "topBar")->isHidden());
    // The window gives up 55 pixels, the height of what was hidden, and its top edge stays where
    // it is. The video area therefore keeps its height.
    QTRY_COMPARE_WITH_TIMEOUT(form_->height(), before.height() - 55, kPatienceMs);
    QCOMPARE(form_->y(), before.y());
    QTRY_COMPARE_WITH_TIMEOUT(Find<QWidget>(*form_, "videoArea")->height(), videoHeight, kPatienceMs);

    Find<QAction>(*form_, "barsAction")->trigger();
    QVERIFY(Find<QAction>(*form_, "barsAction")->isChecked());
    QVERIFY(Find<QWidget>(*form_, "bottomBar")->isVisible());
    QVERIFY(Find<QWidget>(*form_, "topBar")->isVisible());
    // The whole rectangle is compared, so a window that came back at the right height but in
    // another place fails too.
    QTRY_COMPARE_WITH_TIMEOUT(form_->geometry(), before, kPatienceMs);
    QTRY_COMPARE_WITH_TIMEOUT(Find<QWidget>(*form_, "videoArea")->height(), videoHeight, kPatienceMs);
  }

  // Opening a file shows the bars again but leaves the height to the user.
  void dropWithHiddenBarsKeepsReducedHeight() {
    const int height = form_->height();
    Find<QAction>(*form_, "barsAction")->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(form_->height(), height - 55, kPatienceMs);
    // Set up before the drop, so that the signal cannot be missed.
    QSignalSpy pictureShown(&form_->State(), &PlayerState::VideoShownChanged);
    TestMedia::DropFiles(form_.get(), {TestMedia::Path("short1.mp4")});
    QVERIFY(Find<QAction>(*form_, "barsAction")->isChecked());
    QVERIFY(Find<QWidget>(*form_, "bottomBar")->isVisible());
    // The window has learned the picture's size, and all that came with it has been delivered.
    QTRY_VERIFY_WITH_TIMEOUT(!pictureShown.isEmpty(), kPatienceMs);
    QVERIFY(PostedEvents::Delivered());
    QCOMPARE(form_->height(), height - 55);
    Find<QAction>(*form_, "barsAction")->trigger();
    // The bars came back without the window growing, so hiding them again takes another 55 pixels:
    // a height of 500 goes to 445, stays 445 through the drop and ends at 390.
    QTRY_COMPARE_WITH_TIMEOUT(form_->height(), height - 110, kPatienceMs);
    QVERIFY(Find<QWidget>(*form_, "topBar")->isHidden());
  }

  void menuDoesNothingInFullScreen() {
    form_->findChild<FramelessChrome*>()->EnterFullScreen();
    QTRY_VERIFY_WITH_TIMEOUT(form_->IsFullScreen(), kPatienceMs);
    // The state can change before the window system has resized the window; a size taken too early
    // would differ from the later one through no fault of the menu entry.
    QTRY_COMPARE_WITH_TIMEOUT(form_->size(), form_->screen()->size(), kPatienceMs);
    const QSize size = form_->size();
    Find<QAction>(*form_, "barsAction")->trigger();
    // The entry stays checked although full screen hides both bars: it stands for the choice made
    // for the normal window, which a click here leaves alone.
    QVERIFY(Find<QAction>(*form_, "barsAction")->isChecked());
    QVERIFY(Find<QWidget>(*form_, "bottomBar")->isHidden());
    QVERIFY(Find<QWidget>(*form_, "topBar")->isHidden());
    QVERIFY(PostedEvents::Delivered());
    QCOMPARE(form_->size(), size);
  }

  // Only one action runs after the last file, or none: radio marks that the user may clear.
  void afterPlaybackChoicesAreRadioMarks() {
    const QStringList names = {"quitAfterPlaybackAction", "hibernateAfterPlaybackAction",
                               "powerOffAfterPlaybackAction"};
    QActionGroup* group = Find<QAction>(*form_, "quitAfterPlaybackAction")->actionGroup();
    QVERIFY(group);
    // ExclusiveOptional lets a click on the checked entry clear it; plain Exclusive would keep one
    // entry checked for good.
    QCOMPARE(group->exclusionPolicy(), QActionGroup::ExclusionPolicy::ExclusiveOptional);
    struct Click {
      const char* item;
      QStringList checkedAfter;
    };
    // The clicks build on each other: the second and third move the mark to another entry, the
    // fourth hits the entry already marked and leaves none.
    const QList<Click> clicks = {{"quitAfterPlaybackAction", {"quitAfterPlaybackAction"}},
                                 {"powerOffAfterPlaybackAction", {"powerOffAfterPlaybackAction"}},
                                 {"hibernateAfterPlaybackAction", {"hibernateAfterPlaybackAction"}},
                                 {"hibernateAfterPlaybackAction", {}}};
    for (const Click& click : clicks) {
      Find<QAction>(*form_, click.item)->trigger();
      QStringList checked;
      for (const QString& name : names)
        if (Find<QAction>(*form_, qPrintable(name))->isChecked()) checked << name;
      QCOMPARE(checked, click.checkedAfter);
      // A shared group is what makes the three entries exclude one another.
      for (const QString& name : names)
        QCOMPARE(Find<QAction>(*form_, qPrintable(name))->actionGroup(), group);
    }
  }

  // "-" is the caption of a separator, not text to show beside the line.
  void separatorsAreBareLines() {
    Find<ContextMenu>(*form_, "contextMenu")->Prepare();
    QList<QMenu*> menus = {Find<QMenu>(*form_, "contextMenu")};
    // Submenus are appended during the walk and visited in turn. The loop goes by index because
    // appending can move the list's storage and invalidate iterators.
    for (int i = 0; i < menus.size(); ++i) {
      for (QAction* item : menus[i]->actions()) {
        if (item->menu()) menus << item->menu();
        if (item->isSeparator()) QVERIFY2(item->text().isEmpty(), qPrintable(menus[i]->title()));
      }
    }
    // The context menu and five submenus. The count also shows that the walk reached them, since
    // the checks above would pass on an empty menu.
    QCOMPARE(menus.size(), 6);
  }

  // On screen a separator is a line: nothing in its row is as dark as the menu's text.
  void separatorsShowNoCaption() {
    auto* popup = Find<QMenu>(*form_, "contextMenu");
    auto* subtitles = Find<QMenu>(*form_, "subtitleMenu");
    popup->popup(form_->geometry().center());
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    // Watches from before the submenu opens, so that its first painting counts.
    const PaintWatch painting(subtitles);
    // Opens at the right edge of the parent menu, so that the two do not cover each other in the
    // picture taken below.
    subtitles->popup(popup->geometry().topRight());
    QTRY_VERIFY_WITH_TIMEOUT(painting.Painted(), kPatienceMs);
    // The first entry is the caption "Untertitel"; the separator comes right after it.
    QAction* separator = subtitles->actions()[1];
    QVERIFY(separator->isSeparator());
    // actionGeometry() counts from the menu's own corner. A popup is a window of its own, so
    // adding pos() gives the screen coordinates that grabWindow() needs for window 0, the whole
    // screen.
    const QRect row = subtitles->actionGeometry(separator).translated(subtitles->pos());
    const int textLightness = subtitles->palette().color(QPalette::Text).lightness();
    const QImage shot = QGuiApplication::primaryScreen()
                            ->grabWindow(0, row.x(), row.y(), row.width(), row.height())
                            .toImage();
    int textPixels = 0;
    // Counts pixels whose lightness is less than 40 away from the text colour's: with a text
    // lightness of 20, everything from 0 to 59. The tolerance also catches the softened edges of
    // letters.
    for (int y = 0; y < shot.height(); ++y)
      for (int x = 0; x < shot.width(); ++x)
        textPixels += qAbs(shot.pixelColor(x, y).lightness() - textLightness) < 40;
    QCOMPARE(textPixels, 0);
    subtitles->hide();
  }

  void infoWindowOpensModalBesideTheMainWindow_data() {
    QTest::addColumn<QPoint>("mainWindowAt");
    QTest::newRow("first place") << QPoint(100, 80);
    QTest::newRow("moved") << QPoint(400, 300);
  }
  void infoWindowOpensModalBesideTheMainWindow() {
    QFETCH(QPoint, mainWindowAt);
    // Shown and moved away before: the next opening places it again.
    Find<QAction>(*form_, "infoAction")->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(FindInfoWindow()->isVisible(), kPatienceMs);
    FindInfoWindow()->close();
    // Far from both expected places, so a window that merely reopened where it was last would
    // fail.
    FindInfoWindow()->move(700, 700);
    form_->move(mainWindowAt);
    QTRY_COMPARE_WITH_TIMEOUT(form_->pos(), mainWindowAt, kPatienceMs);

    Find<QAction>(*form_, "infoAction")->trigger();  // returns at once: playback and timers go on
    QTRY_VERIFY_WITH_TIMEOUT(QTest::qWaitForWindowExposed(FindInfoWindow()), kPatienceMs);
    QCOMPARE(QApplication::activeModalWidget(), FindInfoWindow());
    // Placed 50 pixels right of and below the main window's corner: (400, 300) gives (450, 350).
    QTRY_COMPARE_WITH_TIMEOUT(FindInfoWindow()->pos(), mainWindowAt + QPoint(50, 50), kPatienceMs);
    QVERIFY(Find<QTimer>(*form_, "pointerHideTimer")->isActive());
  }

  void infoWindowLayout() {
    InfoWindow& info = *FindInfoWindow();
    QCOMPARE(info.windowTitle(), QString("info..."));
    QVERIFY(info.windowFlags().testFlag(Qt::Tool));
    QCOMPARE(info.size(), QSize(209, 170));
    // Equal limits mean that the user cannot resize the window.
    QCOMPARE(info.minimumSize(), info.maximumSize());
    QCOMPARE(info.palette().color(QPalette::Window), QColor(40, 40, 40));
    QCOMPARE(info.palette().color(QPalette::WindowText), QColor(192, 192, 192));
    QCOMPARE(info.Frame()->geometry(), info.rect());
    QCOMPARE(info.Title()->text(), QString("Kinorama"));
    QCOMPARE(info.Title()->geometry(), QRect(60, 10, 91, 21));
    QCOMPARE(info.KeysPicture()->geometry(), QRect(15, 45, 180, 110));
    QCOMPARE(info.KeysPicture()->pixmap().size(), QSize(164, 87));
    // The picture was drawn, not left empty.
    const QImage picture = info.KeysPicture()->pixmap().toImage();
    // Column 82 is the middle of the 164 pixels; a pixmap left transparent would have alpha 0
    // there.
    QVERIFY(picture.pixelColor(82, 21).alpha() > 0);
    // A screen reader tells what the picture shows.
    QAccessibleInterface* keys = QAccessible::queryAccessibleInterface(info.KeysPicture());
    QCOMPARE(keys->text(QAccessible::Name), QString("Pfeiltasten"));
    QVERIFY(keys->text(QAccessible::Description).startsWith("Pfeiltaste links: 3 Sekunden zurück."));
  }

  void infoWindowNamesTheVersionAndClosesWithEsc() {
    Find<QAction>(*form_, "infoAction")->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(FindInfoWindow()));
    auto* version = FindInfoWindow()->findChild<QLabel*>("versionLabel");
    QVERIFY(version);
    // Compared with the macro, so a new version number needs no change here.
    QCOMPARE(version->text(), QString("Version ") + KINORAMA_VERSION);
    QVERIFY(version->isVisible());
    // QRect::bottom() is the last row inside: the title starts at 10 and is 21 high, so the label
    // may start at row 30 at the earliest.
    QVERIFY(version->geometry().top() >= FindInfoWindow()->Title()->geometry().bottom());
    // The label may reach into the free strip above the drawing, but not into the drawing. The 87
    // rows of the pixmap leave 23 of the 110 free, 11 of them above it when centred, so the limit
    // is 45 + 11 = 56.
    QVERIFY(version->geometry().bottom() < FindInfoWindow()->KeysPicture()->geometry().top() + 11);

    QTest::keyClick(FindInfoWindow(), Qt::Key_Escape);

    // Checked without waiting: the key press closes the window before keyClick() returns.
    QVERIFY(FindInfoWindow()->isHidden());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
  }

  void beendenQuitsWithoutQuestion() {
    QSignalSpy terminate(form_.get(), &MainWindow::TerminateRequested);
    Find<QAction>(*form_, "quitAction")->trigger();
    // The window asks for the end by a signal, which can be counted here while the test program
    // runs on.
    QCOMPARE(terminate.count(), 1);
    // A question would be a modal window still open at this point.
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
  }

 private:
  // A right click as the window system delivers it: press, release and the context-menu request.
  static void RightClick(QWidget* control) {
    const QPoint centre = control->rect().center();
    QTest::mouseClick(control, Qt::RightButton, {}, centre);
    // Sent by hand because a mouse click simulated on a widget does not bring about this request.
    // A control that ignores it passes it on to its parent, as with a real click, so a handler
    // further up would be noticed too.
    QContextMenuEvent request(QContextMenuEvent::Mouse, centre, control->mapToGlobal(centre));
    QApplication::sendEvent(control, &request);
  }

  std::unique_ptr<MainWindow> form_;
};

// Creates a full QApplication, which widgets need; the tests that wait for exposure or photograph
// the screen also need a working display.
QTEST_MAIN(ContextMenuTest)
#include "ContextMenuTest.moc"
