// SPDX-License-Identifier: GPL-3.0-or-later
#include <QSignalSpy>
#include <QtTest>

#include "widgets/AnchorPanel.h"
#include "widgets/Picture.h"
#include "widgets/PositionBar.h"
#include "widgets/VolumeSlider.h"

class WidgetsTest : public QObject {
  Q_OBJECT
 private slots:
  void panelKeepsAnchoredDistances();
  void progressBarIgnoresValuesOutsideRange_data();
  void progressBarIgnoresValuesOutsideRange();
  void sliderTakesValueFromClickPosition_data();
  void sliderTakesValueFromClickPosition();
  void imageClicksOnlyWhenReleasedInside();
  void sliderTurnsFivePerWheelNotch_data();
  void sliderTurnsFivePerWheelNotch();
};

void WidgetsTest::panelKeepsAnchoredDistances() {
  AnchorPanel panel(nullptr, QSize(200, 100));
  QWidget rightOnly, leftRight, leftBottom, filled;
  panel.Place(&rightOnly, QRect(170, 10, 20, 20), AnchorPanel::akRight | AnchorPanel::akTop);
  panel.Place(&leftRight, QRect(10, 40, 180, 10), AnchorPanel::akLeft | AnchorPanel::akRight);
  panel.Place(&leftBottom, QRect(10, 70, 30, 20), AnchorPanel::akLeft | AnchorPanel::akBottom);
  panel.Fill(&filled);
  panel.show();
  QVERIFY(QTest::qWaitForWindowExposed(&panel));

  panel.resize(300, 150);

  QCOMPARE(rightOnly.geometry(), QRect(270, 10, 20, 20));
  QCOMPARE(leftRight.geometry(), QRect(10, 40, 280, 10));
  QCOMPARE(leftBottom.geometry(), QRect(10, 120, 30, 20));
  QCOMPARE(filled.geometry(), QRect(0, 0, 300, 150));
}

// A value outside the range leaves the one shown before.
constexpr int kShownBefore = 300;

void WidgetsTest::progressBarIgnoresValuesOutsideRange_data() {
  QTest::addColumn<int>("given");
  QTest::addColumn<int>("expected");
  QTest::newRow("below") << -1 << kShownBefore;
  QTest::newRow("above") << 1001 << kShownBefore;
  QTest::newRow("minimum") << 0 << 0;
  QTest::newRow("maximum") << 1000 << 1000;
}

void WidgetsTest::progressBarIgnoresValuesOutsideRange() {
  QFETCH(int, given);
  QFETCH(int, expected);
  PositionBar bar;
  bar.SetValue(kShownBefore);
  bar.SetValue(given);
  QCOMPARE(bar.Value(), expected);
}

void WidgetsTest::sliderTakesValueFromClickPosition_data() {
  QTest::addColumn<int>("x");
  QTest::addColumn<int>("expected");
  QTest::newRow("right end") << 198 << 100;
  QTest::newRow("left end") << 2 << 0;
}

void WidgetsTest::sliderTakesValueFromClickPosition() {
  QFETCH(int, x);
  QFETCH(int, expected);
  VolumeSlider slider;
  slider.setValue(50);
  slider.resize(200, 20);
  slider.show();
  QVERIFY(QTest::qWaitForWindowExposed(&slider));

  QTest::mouseClick(&slider, Qt::LeftButton, {}, QPoint(x, 10));

  QVERIFY2(qAbs(slider.value() - expected) <= 2, qPrintable(QString::number(slider.value())));
}

void WidgetsTest::imageClicksOnlyWhenReleasedInside() {
  QWidget window;
  window.resize(200, 100);
  Picture image(&window);
  image.setGeometry(0, 0, 50, 50);
  image.SetPicture(":/assets/play.svg");
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QSignalSpy clicks(&image, &Picture::Click);

  QTest::mouseClick(&image, Qt::LeftButton, {}, QPoint(25, 25));
  QCOMPARE(clicks.count(), 1);

  QTest::mousePress(&image, Qt::LeftButton, {}, QPoint(25, 25));
  QTest::mouseRelease(&image, Qt::LeftButton, {}, QPoint(150, 80));
  QCOMPARE(clicks.count(), 1);
}

void WidgetsTest::sliderTurnsFivePerWheelNotch_data() {
  QTest::addColumn<QList<int>>("turns");  // angle deltas, 120 a notch
  QTest::addColumn<int>("expected");
  QTest::newRow("a notch up") << QList<int>{120} << 55;
  QTest::newRow("two notches down") << QList<int>{-240} << 40;
  QTest::newRow("fine steps add up to a notch") << QList<int>{30, 30, 30, 30} << 55;
  QTest::newRow("half a notch") << QList<int>{60} << 50;
  QTest::newRow("past the top") << QList<int>{1200} << 100;
}

void WidgetsTest::sliderTurnsFivePerWheelNotch() {
  QFETCH(QList<int>, turns);
  QFETCH(int, expected);
  VolumeSlider slider;
  slider.setValue(50);
  for (int angle : turns) slider.Turn(QPoint(0, angle));
  QCOMPARE(slider.value(), expected);
}

QTEST_MAIN(WidgetsTest)
#include "WidgetsTest.moc"
