// The main window as it stands after start-up, before anything plays.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QtTest>

#include "widgets/TBGRAFlashProgressBar.h"
#include "widgets/TBCFluentSlider.h"
#include "app/TForm1.h"
#include "widgets/TImage.h"
#include "widgets/TPanel.h"
#include "menu/TForm3.h"
#include "playback/TPasLibVlcPlayer.h"
#include "playlist/TForm2.h"

class StartupTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    form_ = std::make_unique<TForm1>(TForm1::Setup{.arguments = QStringList()});
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
  }
  void cleanup() { form_.reset(); }

  void windowAfterStart() {
    QCOMPARE(form_->size(), QSize(640, 415));
    QVERIFY(form_->windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(form_->windowTitle(), QString("Kinorama"));
    QVERIFY(form_->LabelZeit->text().isEmpty());
    QVERIFY(form_->LabelGroesse->text().isEmpty());
    QCOMPARE(form_->BGRAFlashProgressBar1->Value(), 500);
    QCOMPARE(form_->BCFluentSlider1->value(), 100);
    QCOMPARE(form_->PasLibVlcPlayer1->geometry(), form_->Panel1->rect());
    QCOMPARE(form_->Panel1->size(), QSize(640, 360));
    QVERIFY(!form_->Timer4->isActive());
    QVERIFY(!form_->Timer1->isActive());
    QVERIFY(form_->Timer3->isActive());
    QVERIFY(form_->Form2->isHidden());
    QVERIFY(form_->Form3->isHidden());
    QCOMPARE(form_->Form2->Rows().Count(), 0);
  }

  void coverInLowerLeftCornerOfVideo() {
    QVERIFY(form_->PanelCover->isVisible());
    const QRect cover = form_->PanelCover->geometry();
    QCOMPARE(cover.size(), QSize(170, 90));
    QCOMPARE(cover.bottomLeft(), form_->Panel1->rect().bottomLeft());
    QCOMPARE(form_->BildCover->geometry(), form_->PanelCover->rect());
  }

  void menuStatesAtStart() {
    QVERIFY(form_->MenuIAnAus->isChecked());
    QVERIFY(form_->MenuLoop->isChecked());
    for (QAction* item : {form_->MenuProgrammBeenden, form_->MenuPCStandbyModus, form_->MenuPCRunterfahren})
      QVERIFY(!item->isChecked());
    QCOMPARE(form_->MenuUntertitel->title(), QString("Untertitel"));
    QCOMPARE(form_->MenuAudioSpur->title(), QString("Tonspur"));
    QVERIFY(!form_->MenuUntertitel->menuAction()->isEnabled());
    QVERIFY(!form_->MenuAudioSpur->menuAction()->isEnabled());
    QVERIFY(!form_->MenuUntertitelSpeichern->isVisible());
    QStringList captions;
    for (QAction* item : form_->PopupMenu1->actions()) captions << (item->isSeparator() ? "-" : item->text());
    QCOMPARE(captions, QStringList({"Menü", "-", "Liste", "Loop (Liste Wiederholen)", "-", "Nach der Wiedergabe", "-",
                                    "Bild auf Desktop speichern", "-", "Untertitel", "Untertitel speichern", "-",
                                    "Tonspur", "-", "info...", "-", "Beenden"}));
  }

  void widenedWindowKeepsRightAnchoredControls() {
    const int widthBefore = form_->width();
    auto distanceToRight = [this](QWidget* control) {
      return control->parentWidget()->width() - control->geometry().right();
    };
    QList<QWidget*> rightAnchored = {form_->BCFluentSlider1, form_->Image7, form_->Image6, form_->Image4};
    QList<int> before;
    for (QWidget* control : rightAnchored) before << distanceToRight(control);
    const int barWidth = form_->BGRAFlashProgressBar1->width();

    form_->resize(widthBefore + 200, form_->height());
    QTRY_COMPARE(form_->width(), widthBefore + 200);

    for (int i = 0; i < rightAnchored.size(); ++i) QCOMPARE(distanceToRight(rightAnchored[i]), before[i]);
    QCOMPARE(form_->BGRAFlashProgressBar1->width(), barWidth + 200);
    QCOMPARE(form_->Image1->geometry().topLeft(), QPoint(10, 11));
    QCOMPARE(form_->PanelCover->geometry().bottomLeft(), form_->Panel1->rect().bottomLeft());
  }

 private:
  std::unique_ptr<TForm1> form_;
};

QTEST_MAIN(StartupTest)
#include "StartupTest.moc"
