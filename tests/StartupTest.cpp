// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as it stands after start-up, before anything plays.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QtTest>

#include "app/TForm1.h"
#include "menu/TForm3.h"
#include "playback/TPasLibVlcPlayer.h"
#include "playlist/TForm2.h"
#include "tests/support/MainWindow.h"
#include "tests/support/Patience.h"
#include "widgets/TBCFluentSlider.h"
#include "widgets/TBGRAFlashProgressBar.h"
#include "widgets/TImage.h"
#include "widgets/TPanel.h"

class StartupTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { form_ = MakeMainWindow(); }
  void cleanup() { form_.reset(); }

  void windowAfterStart() {
    QCOMPARE(form_->size(), QSize(640, 415));
    QVERIFY(form_->windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(form_->windowTitle(), QString("Kinorama"));
    QVERIFY(Find<QLabel>(*form_, "LabelZeit")->text().isEmpty());
    QVERIFY(Find<QLabel>(*form_, "LabelGroesse")->text().isEmpty());
    QCOMPARE(Find<TBGRAFlashProgressBar>(*form_, "BGRAFlashProgressBar1")->Value(), 0);
    QCOMPARE(Find<TBCFluentSlider>(*form_, "BCFluentSlider1")->value(), 100);
    QCOMPARE(Find<TPasLibVlcPlayer>(*form_, "PasLibVlcPlayer1")->geometry(),
             Find<TPanel>(*form_, "Panel1")->rect());
    QCOMPARE(Find<TPanel>(*form_, "Panel1")->size(), QSize(640, 360));
    QVERIFY(!Find<QTimer>(*form_, "Timer4")->isActive());
    QVERIFY(!Find<QTimer>(*form_, "Timer1")->isActive());
    QVERIFY(Find<QTimer>(*form_, "Timer3")->isActive());
    QVERIFY(PlaylistWindow()->isHidden());
    QVERIFY(InfoWindow()->isHidden());
    QCOMPARE(PlaylistWindow()->Rows().Count(), 0);
  }

  void coverInLowerLeftCornerOfVideo() {
    QVERIFY(Find<TPanel>(*form_, "PanelCover")->isVisible());
    const QRect cover = Find<TPanel>(*form_, "PanelCover")->geometry();
    QCOMPARE(cover.size(), QSize(170, 90));
    QCOMPARE(cover.bottomLeft(), Find<TPanel>(*form_, "Panel1")->rect().bottomLeft());
    QCOMPARE(Find<TImage>(*form_, "BildCover")->geometry(), Find<TPanel>(*form_, "PanelCover")->rect());
  }

  // The cat alone would not tell how to begin.
  void emptyStartHintsAtDropping() {
    auto* hint = Find<QLabel>(*form_, "LabelHinweis");
    QCOMPARE(hint->text(), QString("Datei hierher ziehen"));
    QVERIFY(hint->isVisible());
    QCOMPARE(hint->parentWidget(), Find<TPanel>(*form_, "PanelCover"));
    QVERIFY(Find<TPanel>(*form_, "PanelCover")->rect().contains(hint->geometry()));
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
    QVERIFY(!Find<QMenu>(*form_, "MenuUntertitel")->menuAction()->isEnabled());
    QVERIFY(!Find<QMenu>(*form_, "MenuAudioSpur")->menuAction()->isEnabled());
    QVERIFY(!Find<QAction>(*form_, "MenuUntertitelSpeichern")->isVisible());
    QStringList captions;
    for (QAction* item : Find<QMenu>(*form_, "PopupMenu1")->actions())
      captions << (item->isSeparator() ? "-" : item->text());
    QCOMPARE(captions,
             QStringList({"Menü", "-", "Liste", "Loop (Liste Wiederholen)", "-", "Nach der Wiedergabe", "-",
                          "Bild auf Desktop speichern", "-", "Untertitel", "Untertitel speichern", "-",
                          "Tonspur", "-", "info...", "-", "Beenden"}));
  }

  void widenedWindowKeepsRightAnchoredControls() {
    const int widthBefore = form_->width();
    auto distanceToRight = [this](QWidget* control) {
      return control->parentWidget()->width() - control->geometry().right();
    };
    QList<QWidget*> rightAnchored = {Find<TBCFluentSlider>(*form_, "BCFluentSlider1"),
                                     Find<TImage>(*form_, "Image7"), Find<TImage>(*form_, "Image6"),
                                     Find<TImage>(*form_, "Image4")};
    QList<int> before;
    for (QWidget* control : rightAnchored) before << distanceToRight(control);
    const int barWidth = Find<TBGRAFlashProgressBar>(*form_, "BGRAFlashProgressBar1")->width();

    form_->resize(widthBefore + 200, form_->height());
    QTRY_COMPARE_WITH_TIMEOUT(form_->width(), widthBefore + 200, kPatienceMs);

    for (int i = 0; i < rightAnchored.size(); ++i) QCOMPARE(distanceToRight(rightAnchored[i]), before[i]);
    QCOMPARE(Find<TBGRAFlashProgressBar>(*form_, "BGRAFlashProgressBar1")->width(), barWidth + 200);
    QCOMPARE(Find<TImage>(*form_, "Image1")->geometry().topLeft(), QPoint(10, 11));
    QCOMPARE(Find<TPanel>(*form_, "PanelCover")->geometry().bottomLeft(),
             Find<TPanel>(*form_, "Panel1")->rect().bottomLeft());
  }

 private:
  std::unique_ptr<TForm1> form_;
};

QTEST_MAIN(StartupTest)
#include "StartupTest.moc"
