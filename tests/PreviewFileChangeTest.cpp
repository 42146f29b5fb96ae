// SPDX-License-Identifier: GPL-3.0-or-later
// The picture under a resting pointer on the position bar when the file under it changes.
#include <QProcess>
#include <QtTest>
#include <memory>

#include "app/MainWindow.h"
#include "control/PlaybackController.h"
#include "tests/support/Patience.h"
#include "tests/support/ScreenFacts.h"
#include "tests/support/TestMedia.h"
#include "tests/support/WindowFixture.h"
#include "widgets/PositionBar.h"
#include "widgets/PreviewPopup.h"

namespace {

using Channel = int (*)(QRgb);

// The share of the widget's pixels on the screen that are of this channel alone.
double ShareOf(const QWidget* widget, Channel channel, Channel other, Channel third) {
  const QImage pixels = ScreenFacts::Pixels(widget);
  if (pixels.isNull()) return 0;
  int count = 0;
  for (int y = 0; y < pixels.height(); ++y) {
    for (int x = 0; x < pixels.width(); ++x) {
      const QRgb pixel = pixels.pixel(x, y);
      count += channel(pixel) > 150 && other(pixel) < 80 && third(pixel) < 80;
    }
  }
  return double(count) / (pixels.width() * pixels.height());
}

bool MostlyRed(const QWidget* widget) { return ShareOf(widget, qRed, qGreen, qBlue) > 0.5; }
bool MostlyBlue(const QWidget* widget) { return ShareOf(widget, qBlue, qRed, qGreen) > 0.5; }

bool MovePointer(QPoint global) {
  return QProcess::execute("xdotool", {"mousemove", "--sync", QString::number(global.x()),
                                       QString::number(global.y())}) == 0;
}

}  // namespace

class PreviewFileChangeTest : public QObject {
  Q_OBJECT

 private slots:
  // The next file starts under a resting pointer: the picture of the file before goes at once, and
  // the new file's comes at the same place.
  void thePictureFollowsTheNextFile() {
    std::unique_ptr<MainWindow> form = MakeMainWindow();
    TestMedia::DropFiles(form.get(), {TestMedia::Path("red.mp4"), TestMedia::Path("blue.mp4")});
    QTRY_VERIFY_WITH_TIMEOUT(form->State().State() == PlayerState::Playback::Playing &&
                                 form->State().LengthMs() > 0 && form->State().VideoShown(),
                             kPatienceMs);
    form->Controller().TogglePlayPause();
    auto* bar = Find<PositionBar>(*form, "positionBar");
    auto* popup = Find<PreviewPopup>(*form, "PreviewPopup");
    QVERIFY(MovePointer(bar->mapToGlobal(QPoint(bar->width() * 3 / 4, bar->height() / 2))));
    QTRY_VERIFY_WITH_TIMEOUT(popup->isVisible() && MostlyRed(popup), kPatienceMs);
    const QRect placed = popup->frameGeometry();

    form->Controller().Next();
    QVERIFY(!popup->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(popup->isVisible() && MostlyBlue(popup), kPatienceMs);
    QCOMPARE(popup->frameGeometry(), placed);
  }
};

QTEST_MAIN(PreviewFileChangeTest)
#include "PreviewFileChangeTest.moc"
