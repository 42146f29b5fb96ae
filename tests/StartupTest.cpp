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

// Checks what a freshly built main window shows and offers while its playlist is empty: sizes,
// labels, timers, menu entries, the controls of the bottom bar, and which controls move when the
// window grows. The tests share one member, the window, which is built anew before each test
// function and each data row, so a resize in one cannot reach another. Widgets are looked up by
// object name and expected type. The `_data` functions fill tables whose rows the functions of the
// same name then fetch, one per run.
class StartupTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { form_ = MakeMainWindow(); }
  // Qt Test calls this after a failed test as well, so the old window is gone before init() builds
  // the next.
  void cleanup() { form_.reset(); }

  void windowAfterStart() {
    QCOMPARE(form_->size(), QSize(640, 415));
    QVERIFY(form_->windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(form_->windowTitle(), QString("Kinorama"));
    QVERIFY(Find<QLabel>(*form_, "LabelZeit")->text().isEmpty());
    QVERIFY(Find<QLabel>(*form_, "LabelGroesse")->text().isEmpty());
    QCOMPARE(Find<PositionBar>(*form_, "BGRAFlashProgressBar1")->Value(), 0);
    QCOMPARE(Find<VolumeSlider>(*form_, "BCFluentSlider1")->value(), 100);
    // geometry() counts from the parent's corner while rect() starts at 0,0, so equality means the
    // video begins at 0,0 and has the full size of Panel1.
    QCOMPARE(Find<VideoView>(*form_, "PasLibVlcPlayer1")->geometry(),
             Find<QWidget>(*form_, "Panel1")->rect());
    // Of the window's 415 rows, 360 belong to the panel, which leaves 55 for everything else.
    QCOMPARE(Find<QWidget>(*form_, "Panel1")->size(), QSize(640, 360));
    QVERIFY(!Find<QTimer>(*form_, "Timer4")->isActive());
    QVERIFY(Find<QTimer>(*form_, "Timer3")->isActive());
    // Both windows exist from the start and are merely hidden, which is why the rows can be read
    // below.
    QVERIFY(FindPlaylistWindow()->isHidden());
    QVERIFY(FindInfoWindow()->isHidden());
    QCOMPARE(FindPlaylistWindow()->Rows().Count(), 0);
  }

  void coverInLowerLeftCornerOfVideo() {
    // isVisible() is true only when all ancestors are shown too, so this needs a main window that
    // is really shown.
    QVERIFY(Find<QWidget>(*form_, "PanelCover")->isVisible());
    const QRect cover = Find<QWidget>(*form_, "PanelCover")->geometry();
    QCOMPARE(cover.size(), QSize(170, 90));
    // QRect's bottom is top + height - 1: in a panel 360 high both corners are (0, 359), and the
    // cover, 90 high, starts at row 270.
    QCOMPARE(cover.bottomLeft(), Find<QWidget>(*form_, "Panel1")->rect().bottomLeft());
    QCOMPARE(Find<Picture>(*form_, "BildCover")->geometry(), Find<QWidget>(*form_, "PanelCover")->rect());
  }

  // The cat alone would not tell how to begin.
  void emptyStartHintsAtDropping() {
    auto* hint = Find<QLabel>(*form_, "LabelHinweis");
    QCOMPARE(hint->text(), QString("Datei hierher ziehen"));
    QVERIFY(hint->isVisible());
    QCOMPARE(hint->parentWidget(), Find<QWidget>(*form_, "PanelCover"));
    // The hint's geometry is in its parent's coordinates, so this holds only because the line
    // above has settled the parent. The whole label must fit, not just a part.
    QVERIFY(Find<QWidget>(*form_, "PanelCover")->rect().contains(hint->geometry()));
  }

  void menuStatesAtStart() {
    QVERIFY(Find<QAction>(*form_, "MenuIAnAus")->isChecked());
    QVERIFY(Find<QAction>(*form_, "MenuLoop")->isChecked());
    for (QAction* item :
         {Find<QAction>(*form_, "MenuProgrammBeenden"), Find<QAction>(*form_, "MenuPCStandbyModus"),
          Find<QAction>(*form_, "MenuPCRunterfahren")})
      QVERIFY(!item->isChecked());
    QCOMPARE(Find<QMenu>(*form_, "MenuUntertitel")->title(), QString("Untertitel"));
    QCOMPARE(Find<QMenu>(*form_, "MenuAudioSpur")->title(), QString("Tonspur"));
    // A submenu is greyed out through its menuAction(), the entry that stands for it in the menu
    // above.
    QVERIFY(!Find<QMenu>(*form_, "MenuUntertitel")->menuAction()->isEnabled());
    QVERIFY(!Find<QMenu>(*form_, "MenuAudioSpur")->menuAction()->isEnabled());
    QVERIFY(!Find<QMenu>(*form_, "MenuKapitel")->menuAction()->isEnabled());
    QVERIFY(!Find<QAction>(*form_, "MenuUntertitelSpeichern")->isVisible());
    QStringList captions;
    // actions() returns invisible entries too, so the list checks order and wording whatever is
    // shown at the moment.
    for (QAction* item : Find<QMenu>(*form_, "PopupMenu1")->actions())
      captions << (item->isSeparator() ? "-" : item->text());
    QCOMPARE(captions,
             QStringList({"Menü", "-", "Liste", "Loop (Liste Wiederholen)", "-", "Nach der Wiedergabe", "-",
                          "Bild auf Desktop speichern", "-", "Untertitel", "Untertitel speichern", "-",
                          "Tonspur", "Kapitel", "-", "info...", "-", "Beenden"}));
  }

  // The other controls of the bottom bar tell a pointer and a screen reader what they are.
  void barControlsAreNamed_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::newRow("position") << "BGRAFlashProgressBar1"
                              << "Position";
    QTest::newRow("volume") << "BCFluentSlider1"
                            << "Lautstärke";
    QTest::newRow("grip") << "Image7"
                          << "Fenster anpassen";
  }
  void barControlsAreNamed() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    auto* control = Find<QWidget>(*form_, qPrintable(name));
    QCOMPARE(control->toolTip(), text);
    QCOMPARE(control->accessibleName(), text);
  }

  // Buttons a keyboard and a screen reader reach, with their picture drawn and nothing around it.
  void barButtons_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::newRow("play") << "Image1"
                          << "Abspielen";
    QTest::newRow("pause") << "Image2"
                           << "Pause";
    QTest::newRow("minimise") << "Image6"
                              << "Minimieren";
    QTest::newRow("close") << "Image4"
                           << "Schließen";
  }
  void barButtons() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    auto* button = Find<QToolButton>(*form_, qPrintable(name));
    QCOMPARE(button->toolTip(), text);
    QCOMPARE(button->accessibleName(), text);
    // Strong and wheel focus contain the Tab bit and pass as well; click-only focus or none fails.
    QVERIFY(button->focusPolicy() & Qt::TabFocus);
    const QImage shown = button->grab().toImage();
    int lit = 0;
    // Each comparison adds 1 or 0, so this counts the pixels brighter than 100 on a scale of 0 to
    // 255.
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x) lit += qGray(shown.pixel(x, y)) > 100;
    // A count above zero also proves that the image is not empty, so reading pixel (0, 0) below is
    // in range.
    QVERIFY2(lit > 0, "the picture is drawn");
    // The bar's colour shows in the corners: no light button face around the picture.
    QVERIFY(qGray(shown.pixel(0, 0)) < 60);
  }

  void widenedWindowKeepsRightAnchoredControls() {
    const int widthBefore = form_->width();
    // right() is left + width - 1, so a control touching the edge gives 1, not 0: at x 600 and 40
    // wide in a parent of 640, 640 - 639. Only the change matters here.
    auto distanceToRight = [this](QWidget* control) {
      return control->parentWidget()->width() - control->geometry().right();
    };
    QList<QWidget*> rightAnchored = {Find<VolumeSlider>(*form_, "BCFluentSlider1"),
                                     Find<Picture>(*form_, "Image7"), Find<QToolButton>(*form_, "Image6"),
                                     Find<QToolButton>(*form_, "Image4")};
    QList<int> before;
    // Taken before the resize and in the order of rightAnchored, since the two lists are compared
    // by index.
    for (QWidget* control : rightAnchored) before << distanceToRight(control);
    const int barWidth = Find<PositionBar>(*form_, "BGRAFlashProgressBar1")->width();

    form_->resize(widthBefore + 200, form_->height());
    // The window system may apply the new size later, so events are processed until the width
    // arrives or the patience runs out.
    QTRY_COMPARE_WITH_TIMEOUT(form_->width(), widthBefore + 200, kPatienceMs);

    for (int i = 0; i < rightAnchored.size(); ++i) QCOMPARE(distanceToRight(rightAnchored[i]), before[i]);
    // The position bar takes up all 200 extra pixels, while the play button and the cover keep
    // their place on the left.
    QCOMPARE(Find<PositionBar>(*form_, "BGRAFlashProgressBar1")->width(), barWidth + 200);
    QCOMPARE(Find<QToolButton>(*form_, "Image1")->geometry().topLeft(), QPoint(10, 11));
    QCOMPARE(Find<QWidget>(*form_, "PanelCover")->geometry().bottomLeft(),
             Find<QWidget>(*form_, "Panel1")->rect().bottomLeft());
  }

 private:
  std::unique_ptr<MainWindow> form_;
};

// Supplies main() with the application object the widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(StartupTest)
#include "StartupTest.moc"
