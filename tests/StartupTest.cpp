// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as it stands after start-up, before anything plays.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include "app/MainWindow.h"
#include "menu/InfoWindow.h"
#include "playlist/PlaylistWindow.h"
#include "tests/support/Patience.h"
#include "tests/support/WindowFixture.h"
#include "widgets/Picture.h"
#include "widgets/PositionBar.h"
#include "widgets/VideoView.h"
#include "widgets/VolumeSlider.h"

// Checks a freshly built main window that has had no file given to it: its geometry, label texts,
// menu states, captions and button pictures. Qt Test calls init and cleanup around each test
// function and each data row, so a resize or a changed state in one cannot reach the next. The
// checks look widgets up by object name and expected class through Find, so renaming an object in
// the window breaks them. The _data slots fill tables whose rows the slot of the same name fetches
// one at a time.
class StartupTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { form_ = MakeMainWindow(); }
  // Destroys the window before the next init builds another; the assignment in init alone would
  // create the new one while the old still existed.
  void cleanup() { form_.reset(); }

  void windowAfterStart() {
    // The video area checked below takes 360 of the 415 pixels in height, which leaves 55 for the
    // rest of the window.
    QCOMPARE(form_->size(), QSize(640, 415));
    QVERIFY(form_->windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(form_->windowTitle(), QString("Kinorama"));
    QVERIFY(Find<QLabel>(*form_, "timeLabel")->text().isEmpty());
    QVERIFY(Find<QLabel>(*form_, "sizeLabel")->text().isEmpty());
    QCOMPARE(Find<PositionBar>(*form_, "positionBar")->Value(), 0);
    QCOMPARE(Find<VolumeSlider>(*form_, "volumeSlider")->value(), 100);
    // geometry() counts from the parent's corner and rect() from the widget's own, so equality
    // means the view starts at 0,0 in its parent and has the area's full size.
    QCOMPARE(Find<VideoView>(*form_, "videoView")->geometry(), Find<QWidget>(*form_, "videoArea")->rect());
    QCOMPARE(Find<QWidget>(*form_, "videoArea")->size(), QSize(640, 360));
    QVERIFY(!Find<QTimer>(*form_, "commandLineStartDelay")->isActive());
    QVERIFY(Find<QTimer>(*form_, "pointerHideTimer")->isActive());
    QVERIFY(FindPlaylistWindow()->isHidden());
    QVERIFY(FindInfoWindow()->isHidden());
    QCOMPARE(FindPlaylistWindow()->Rows().Count(), 0);
  }

  void coverInLowerLeftCornerOfVideo() {
    QVERIFY(Find<QWidget>(*form_, "cover")->isVisible());
    const QRect cover = Find<QWidget>(*form_, "cover")->geometry();
    QCOMPARE(cover.size(), QSize(170, 90));
    // Both sides use QRect's bottom, which is top + height - 1. In an area 360 high the cover, 90
    // high, has to start at y = 270 to end at 359 like the area.
    QCOMPARE(cover.bottomLeft(), Find<QWidget>(*form_, "videoArea")->rect().bottomLeft());
    QCOMPARE(Find<Picture>(*form_, "coverPicture")->geometry(), Find<QWidget>(*form_, "cover")->rect());
  }

  // The cat alone would not tell how to begin.
  void emptyStartHintsAtDropping() {
    auto* hint = Find<QLabel>(*form_, "hintLabel");
    QCOMPARE(hint->text(), QString("Datei hierher ziehen"));
    // isVisible() also needs each ancestor to be shown, so this fails too if the cover or the
    // window is hidden.
    QVERIFY(hint->isVisible());
    // The parent is checked first because the hint's geometry is in its parent's coordinates; only
    // then can it be compared with the cover's rect below.
    QCOMPARE(hint->parentWidget(), Find<QWidget>(*form_, "cover"));
    QVERIFY(Find<QWidget>(*form_, "cover")->rect().contains(hint->geometry()));
  }

  void menuStatesAtStart() {
    QVERIFY(Find<QAction>(*form_, "barsAction")->isChecked());
    QVERIFY(Find<QAction>(*form_, "loopAction")->isChecked());
    for (QAction* item : {Find<QAction>(*form_, "quitAfterPlaybackAction"),
                          Find<QAction>(*form_, "hibernateAfterPlaybackAction"),
                          Find<QAction>(*form_, "powerOffAfterPlaybackAction")})
      QVERIFY(!item->isChecked());
    QCOMPARE(Find<QMenu>(*form_, "subtitleMenu")->title(), QString("Untertitel"));
    QCOMPARE(Find<QMenu>(*form_, "audioTrackMenu")->title(), QString("Tonspur"));
    // A submenu is greyed out through its menuAction(), the entry that stands for it in the menu
    // above.
    QVERIFY(!Find<QMenu>(*form_, "subtitleMenu")->menuAction()->isEnabled());
    QVERIFY(!Find<QMenu>(*form_, "audioTrackMenu")->menuAction()->isEnabled());
    QVERIFY(!Find<QMenu>(*form_, "chapterMenu")->menuAction()->isEnabled());
    QVERIFY(!Find<QAction>(*form_, "saveSubtitlesAction")->isVisible());
    QStringList captions;
    // actions() returns hidden entries as well, so "Untertitel speichern" is in the expected list
    // although its action was just found invisible.
    for (QAction* item : Find<QMenu>(*form_, "contextMenu")->actions())
      captions << (item->isSeparator() ? "-" : item->text());
    QCOMPARE(captions, QStringList({"Menü",
                                    "Vollbild",
                                    "-",
                                    "Liste",
                                    "Loop (Liste Wiederholen)",
                                    "-",
                                    "Nach der Wiedergabe",
                                    "-",
                                    "Bild auf Desktop speichern",
                                    "-",
                                    "Untertitel",
                                    "Untertitel speichern",
                                    "-",
                                    "Tonspur",
                                    "Kapitel",
                                    "Bild",
                                    "-",
                                    "info...",
                                    "Tastenkürzel",
                                    "-",
                                    "Beenden"}));
  }

  // The other controls of the bottom bar tell a pointer and a screen reader what they are.
  void barControlsAreNamed_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::newRow("position") << "positionBar"
                              << "Position";
    QTest::newRow("volume") << "volumeSlider"
                            << "Lautstärke";
    QTest::newRow("grip") << "sizeGrip"
                          << "Fenster anpassen";
  }
  void barControlsAreNamed() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    // Looked up as plain QWidget because the rows name controls of different classes.
    auto* control = Find<QWidget>(*form_, qPrintable(name));
    QCOMPARE(control->toolTip(), text);
    QCOMPARE(control->accessibleName(), text);
  }

  // Buttons a keyboard and a screen reader reach, with their picture drawn and nothing around it.
  void barButtons_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::newRow("play") << "playButton"
                          << "Abspielen";
    QTest::newRow("pause") << "pauseButton"
                           << "Pause";
    QTest::newRow("minimise") << "minimiseButton"
                              << "Minimieren";
    QTest::newRow("close") << "closeButton"
                           << "Schließen";
  }
  void barButtons() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    auto* button = Find<QToolButton>(*form_, qPrintable(name));
    QCOMPARE(button->toolTip(), text);
    QCOMPARE(button->accessibleName(), text);
    // TabFocus is one bit of the policy, so a button with StrongFocus, which includes it, passes
    // as well.
    QVERIFY(button->focusPolicy() & Qt::TabFocus);
    const QImage shown = button->grab().toImage();
    int lit = 0;
    // Each comparison adds 0 or 1, so lit counts the pixels brighter than grey 100. One is enough
    // to show that something light was painted on the dark bar.
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x) lit += qGray(shown.pixel(x, y)) > 100;
    QVERIFY2(lit > 0, "the picture is drawn");
    // The bar's colour shows in the corners: no light button face around the picture.
    QVERIFY(qGray(shown.pixel(0, 0)) < 60);
  }

  void widenedWindowKeepsRightAnchoredControls() {
    const int widthBefore = form_->width();
    // right() is left + width - 1, so the result is one more than the free pixels: in a parent 640
    // wide, a control whose right() is 629 gives 11. The extra one is the same before and after
    // and drops out of the comparison.
    auto distanceToRight = [this](QWidget* control) {
      return control->parentWidget()->width() - control->geometry().right();
    };
    QList<QWidget*> rightAnchored = {
        Find<VolumeSlider>(*form_, "volumeSlider"), Find<Picture>(*form_, "sizeGrip"),
        Find<QToolButton>(*form_, "minimiseButton"), Find<QToolButton>(*form_, "closeButton")};
    // Measured before the resize, in the order of rightAnchored, so that index i means the same
    // control in both lists.
    QList<int> before;
    for (QWidget* control : rightAnchored) before << distanceToRight(control);
    const int barWidth = Find<PositionBar>(*form_, "positionBar")->width();

    form_->resize(widthBefore + 200, form_->height());
    // The window system may apply a new size later, so the width is polled before any control is
    // measured.
    QTRY_COMPARE_WITH_TIMEOUT(form_->width(), widthBefore + 200, kPatienceMs);

    for (int i = 0; i < rightAnchored.size(); ++i) QCOMPARE(distanceToRight(rightAnchored[i]), before[i]);
    // The position bar takes up all of the 200 added pixels, while the play button keeps its place
    // at the left.
    QCOMPARE(Find<PositionBar>(*form_, "positionBar")->width(), barWidth + 200);
    QCOMPARE(Find<QToolButton>(*form_, "playButton")->geometry().topLeft(), QPoint(10, 11));
    QCOMPARE(Find<QWidget>(*form_, "cover")->geometry().bottomLeft(),
             Find<QWidget>(*form_, "videoArea")->rect().bottomLeft());
  }

 private:
  std::unique_ptr<MainWindow> form_;
};

QTEST_MAIN(StartupTest)
#include "StartupTest.moc"
