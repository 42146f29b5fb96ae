// SPDX-License-Identifier: GPL-3.0-or-later
#include <QScopeGuard>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

#include "widgets/BottomBar.h"
#include "widgets/Picture.h"
#include "widgets/PositionBar.h"
#include "widgets/TopBar.h"
#include "widgets/VolumeSlider.h"

// Builds real bars, sliders and pictures, feeds them sizes, values, clicks, wheel angles or a
// font, and reads back geometry, value, signal count or pixels. Qt Test calls a slot once for each
// row that its "_data" namesake adds, and QFETCH finds the columns by name and type, so both must
// change together. The widgets are made anew for each row; the application's font is the one thing
// changed beyond them, and it is put back.
class WidgetsTest : public QObject {
  Q_OBJECT
 private slots:
  void barsKeepTheirControlsAtTheEdges_data();
  void barsKeepTheirControlsAtTheEdges();
  void progressBarIgnoresValuesOutsideRange_data();
  void progressBarIgnoresValuesOutsideRange();
  void sliderTakesValueFromClickPosition_data();
  void sliderTakesValueFromClickPosition();
  void imageClicksOnlyWhenReleasedInside();
  void sliderTurnsFivePerWheelNotch_data();
  void sliderTurnsFivePerWheelNotch();
  void topBarTextFollowsTheDesktopFont_data();
  void topBarTextFollowsTheDesktopFont();
};

// Rectangles are relative to the control's parent. From 640 to 900 the window gains 260: the
// right-hand controls move by that much (592 to 852), the left-hand ones stay, and the position
// bar alone widens (482 to 742), keeping its gap of 5 to the volume slider.
void WidgetsTest::barsKeepTheirControlsAtTheEdges_data() {
  QTest::addColumn<QString>("control");
  QTest::addColumn<QRect>("narrow");  // in a bar 640 wide
  QTest::addColumn<QRect>("wide");    // in a bar 900 wide
  QTest::newRow("minimise") << "minimiseButton" << QRect(592, 4, 12, 12) << QRect(852, 4, 12, 12);
  QTest::newRow("close") << "closeButton" << QRect(622, 4, 12, 12) << QRect(882, 4, 12, 12);
  QTest::newRow("play") << "playButton" << QRect(10, 11, 12, 12) << QRect(10, 11, 12, 12);
  QTest::newRow("pause") << "pauseButton" << QRect(40, 11, 12, 12) << QRect(40, 11, 12, 12);
  QTest::newRow("position") << "positionBar" << QRect(60, 10, 482, 12) << QRect(60, 10, 742, 12);
  QTest::newRow("volume") << "volumeSlider" << QRect(547, 1, 68, 32) << QRect(807, 1, 68, 32);
  QTest::newRow("grip") << "sizeGrip" << QRect(622, 17, 16, 16) << QRect(882, 17, 16, 16);
}

void WidgetsTest::barsKeepTheirControlsAtTheEdges() {
  QFETCH(QString, control);
  QFETCH(QRect, narrow);
  QFETCH(QRect, wide);
  QWidget window;
  auto* column = new QVBoxLayout(&window);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(new TopBar(&window));
  column->addWidget(new BottomBar(&window));
  auto* child = window.findChild<QWidget*>(control);
  QVERIFY(child);
  window.resize(640, 55);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  // Retried, since the new size reaches the controls through resize and layout events that may
  // come later.
  QTRY_COMPARE(child->geometry(), narrow);
  window.resize(900, 55);
  QTRY_COMPARE(child->geometry(), wide);
}

// A value outside the range leaves the one shown before.
constexpr int kShownBefore = 300;

// 300 lies away from both ends, so clamping would be noticed: -1 would then show 0, and 1001 would
// show 1000.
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
  // Midway, so that a click without effect fails in both rows.
  slider.setValue(50);
  slider.resize(200, 20);
  slider.show();
  QVERIFY(QTest::qWaitForWindowExposed(&slider));

  QTest::mouseClick(&slider, Qt::LeftButton, {}, QPoint(x, 10));

  // Two either way, because the pixel need not map exactly to the end: 198 of 200 is 99 in plain
  // proportion.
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
  // Relative to the image, whose rectangle is 50 by 50: outside it, though still inside the
  // window. The count must stay at 1.
  QTest::mouseRelease(&image, Qt::LeftButton, {}, QPoint(150, 80));
  QCOMPARE(clicks.count(), 1);
}

// The start is 50, so -240 is two notches, 10 down to 40. Four turns of 30 must be summed across
// calls to make 55, while 60 alone changes nothing yet.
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

void WidgetsTest::topBarTextFollowsTheDesktopFont_data() {
  QTest::addColumn<qreal>("desktopPoints");
  QTest::addColumn<int>("inkHeight");  // at least, of the digits
  QTest::addColumn<bool>("grows");
  QTest::newRow("usual") << 9.0 << 11 << false;
  QTest::newRow("large") << 18.0 << 16 << true;
}

// The time's text grows with the desktop's font, whole within the bar, which grows with it.
void WidgetsTest::topBarTextFollowsTheDesktopFont() {
  QFETCH(qreal, desktopPoints);
  QFETCH(int, inkHeight);
  QFETCH(bool, grows);
  const QFont usual = QApplication::font();
  // A failing check returns early; the guard restores the font then too, so later tests don't
  // inherit it.
  const auto restore = qScopeGuard([&usual] { QApplication::setFont(usual); });
  QFont desktop = usual;
  desktop.setPointSizeF(desktopPoints);
  // Set before the bar is built, so that the bar starts out with this font.
  QApplication::setFont(desktop);
  TopBar bar(nullptr);
  bar.ShowTime("00:12:34 - 01:30:00");
  bar.resize(640, bar.height());
  // Only the left half, which keeps the buttons at the right edge out of the ink.
  const QImage shot = bar.grab().toImage().copy(0, 0, 320, bar.height());
  const QRgb background = shot.pixel(1, 1);
  QList<int> inkRows;
  for (int y = 0; y < shot.height(); ++y) {
    for (int x = 0; x < shot.width(); ++x) {
      // Ink is clearly lighter than the corner pixel; one such pixel is enough to list the row
      // once.
      if (qGray(shot.pixel(x, y)) > qGray(background) + 40) {
        inkRows << y;
        break;
      }
    }
  }
  // Must precede first() and last(), which need a non-empty list.
  QVERIFY(!inkRows.isEmpty());
  // A free row above and below shows that the text isn't cut off.
  QVERIFY2(inkRows.first() > 0 && inkRows.last() < shot.height() - 1,
           qPrintable(QString("text on rows %1 to %2 of %3")
                          .arg(inkRows.first())
                          .arg(inkRows.last())
                          .arg(shot.height())));
  // Both end rows count: rows 5 to 15 are 11 high.
  QVERIFY2(inkRows.last() - inkRows.first() + 1 >= inkHeight,
           qPrintable(QString("text %1 px high").arg(inkRows.last() - inkRows.first() + 1)));
  QCOMPARE(bar.height() > TopBar::kHeight, grows);
}

QTEST_MAIN(WidgetsTest)
#include "WidgetsTest.moc"
