// SPDX-License-Identifier: GPL-3.0-or-later
// The picture under the pointer on the position bar: the engine's preview player and the real window.
#include <QList>
#include <QProcess>
#include <QToolTip>
#include <QtTest>
#include <memory>

#include "app/MainWindow.h"
#include "control/HoverPreview.h"
#include "platform/SoftwareOpenGl.h"
#include "playback/LibVlcEngine.h"
#include "tests/support/Patience.h"
#include "tests/support/ScreenFacts.h"
#include "tests/support/TestMedia.h"
#include "tests/support/WindowFixture.h"
#include "widgets/PositionBar.h"
#include "widgets/PreviewPopup.h"

namespace {

// A key frame every second, 320x240.
const QString kVideo = "keyframes.mp4";

struct Picture {
  qint64 ms = 0;
  QImage image;
};

// Share of the pixels that differ between two pictures of one size (0..1).
double DifferingShare(const QImage& first, const QImage& second) {
  qint64 differing = 0;
  for (int y = 0; y < first.height(); ++y) {
    for (int x = 0; x < first.width(); ++x) differing += first.pixel(x, y) != second.pixel(x, y);
  }
  return double(differing) / (qint64(first.width()) * first.height());
}

bool MovePointer(QPoint global) {
  return QProcess::execute("xdotool", {"mousemove", "--sync", QString::number(global.x()),
                                       QString::number(global.y())}) == 0;
}

}  // namespace

class PreviewTest : public QObject {
  Q_OBJECT

 private slots:
  // The pictures of two times a few seconds apart differ; each is 160 px wide, in the file's shape.
  void engineDeliversThePicturesAskedFor() {
    LibVlcEngine engine(SoftwareOpenGl::Likely());
    QList<Picture> pictures;
    std::unique_ptr<PicturePreview> preview = engine.CreatePreview(TestMedia::Path(kVideo), QSize(320, 240));
    QVERIFY(preview);
    preview->SetPictureSink([&](qint64 ms, const QImage& image) { pictures.append({ms, image}); });
    preview->RequestPicture(1000);
    QTRY_COMPARE_WITH_TIMEOUT(pictures.size(), 1, kPatienceMs);
    preview->RequestPicture(6000);
    QTRY_COMPARE_WITH_TIMEOUT(pictures.size(), 2, kPatienceMs);
    for (const Picture& picture : pictures) QCOMPARE(picture.image.size(), QSize(160, 120));
    QCOMPARE(pictures[0].ms, 1000);
    QCOMPARE(pictures[1].ms, 6000);
    const double differing = DifferingShare(pictures[0].image, pictures[1].image);
    QVERIFY2(differing > 0.02, qPrintable(QString("%1 of the pixels differ").arg(differing)));
  }

  // Times asked for while a picture is decoded wait for it, and only the latest of them is decoded.
  void theLatestRequestWins() {
    LibVlcEngine engine(SoftwareOpenGl::Likely());
    QList<Picture> pictures;
    std::unique_ptr<PicturePreview> preview = engine.CreatePreview(TestMedia::Path(kVideo), QSize(320, 240));
    preview->SetPictureSink([&](qint64 ms, const QImage& image) { pictures.append({ms, image}); });
    for (const qint64 ms : {2000, 3000, 8000}) preview->RequestPicture(ms);
    QTRY_COMPARE_WITH_TIMEOUT(pictures.size(), 2, kPatienceMs);
    QCOMPARE(pictures[0].ms, 2000);
    QCOMPARE(pictures[1].ms, 8000);
  }

  // The real pointer on the real bar: a picture of the video above the bar, centred on the pointer,
  // seen on the screen; none for a file of sound alone. The preview's player exists only from the
  // hover until a while after the pointer has left.
  void hoverShowsAPictureAboveTheBar_data() {
    QTest::addColumn<QString>("clip");
    QTest::addColumn<bool>("picture");
    QTest::newRow("video") << kVideo << true;
    QTest::newRow("sound only") << "audio.ogg" << false;
  }
  void hoverShowsAPictureAboveTheBar() {
    QFETCH(QString, clip);
    QFETCH(bool, picture);
    std::unique_ptr<MainWindow> form = MakeMainWindow();
    TestMedia::DropFiles(form.get(), {TestMedia::Path(clip)});
    QTRY_VERIFY_WITH_TIMEOUT(form->State().State() == PlayerState::Playback::Playing &&
                                 form->State().LengthMs() > 0 && form->State().VideoShown() == picture,
                             kPatienceMs);
    auto* bar = Find<PositionBar>(*form, "BGRAFlashProgressBar1");
    auto* popup = Find<PreviewPopup>(*form, "PreviewPopup");
    QVERIFY(!form->Preview().HasPlayer());

    const QPoint pointer = bar->mapToGlobal(QPoint(bar->width() * 3 / 4, bar->height() / 2));
    QVERIFY(MovePointer(pointer));
    QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), kPatienceMs);
    QCOMPARE(form->Preview().HasPlayer(), picture);
    if (picture) {
      QTRY_VERIFY_WITH_TIMEOUT(popup->isVisible(), kPatienceMs);
      QTRY_VERIFY_WITH_TIMEOUT(ScreenFacts::LitShare(popup) > 0.5, kPatienceMs);
      const QRect placed = popup->frameGeometry();
      QVERIFY2(placed.bottom() < bar->mapToGlobal(QPoint(0, 0)).y(),
               qPrintable(QString::number(placed.bottom())));
      QVERIFY2(qAbs(placed.center().x() - pointer.x()) <= 2,
               qPrintable(QString::number(placed.center().x())));
      QCOMPARE(placed.width(), PicturePreview::kWidth + 2 * PreviewPopup::kFrame);
    }

    auto* video = Find<QWidget>(*form, "PasLibVlcPlayer1");
    QVERIFY(MovePointer(video->mapToGlobal(video->rect().center())));
    QTRY_VERIFY_WITH_TIMEOUT(!popup->isVisible(), kPatienceMs);
    QTRY_VERIFY_WITH_TIMEOUT(!form->Preview().HasPlayer(), kPatienceMs);
  }
};

QTEST_MAIN(PreviewTest)
#include "PreviewTest.moc"
