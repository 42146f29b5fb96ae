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
#include "playback/PlayerState.h"
#include "tests/support/Patience.h"
#include "tests/support/ScreenFacts.h"
#include "tests/support/TestMedia.h"
#include "tests/support/WindowFixture.h"
#include "widgets/PositionBar.h"
#include "widgets/PreviewPopup.h"

namespace {

// A key frame every second, 320x240.
const QString kVideo = "keyframes.mp4";

// How far two pictures of one size are apart: the mean difference of their colour channels, 0..255.
double MeanDifference(const QImage& first, const QImage& second) {
  double sum = 0;
  for (int y = 0; y < first.height(); ++y) {
    for (int x = 0; x < first.width(); ++x) {
      const QRgb a = first.pixel(x, y);
      const QRgb b = second.pixel(x, y);
      sum += qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b));
    }
  }
  return sum / (3.0 * first.width() * first.height());
}

// The file's own picture at that second, scaled by ffmpeg (tests/make_media.sh).
QImage FilePicture(int second) { return QImage(TestMedia::Path(QString("keyframes-%1.png").arg(second))); }

// Closer to the file's picture at this second than to its picture at the other.
bool Shows(const QList<QImage>& pictures, int second, int otherSecond) {
  return !pictures.isEmpty() && pictures.last().size() == QSize(160, 120) &&
         MeanDifference(pictures.last(), FilePicture(second)) * 3 <
             MeanDifference(pictures.last(), FilePicture(otherSecond));
}

std::unique_ptr<PicturePreview> CollectingPreview(EngineBackend& engine, QList<QImage>& pictures,
                                                  qreal pixelRatio = 1) {
  std::unique_ptr<PicturePreview> preview =
      engine.CreatePreview(TestMedia::Path(kVideo), QSize(320, 240), pixelRatio);
  if (preview)
    preview->SetPictureSink([&pictures](const QImage& picture, bool) { pictures.append(picture); });
  return preview;
}

QString Describe(const QList<QImage>& pictures, int second) {
  if (pictures.isEmpty()) return "no picture";
  return QString("%1 pictures, the last %2x%3, %4 away from the file's at %5 s")
      .arg(pictures.size())
      .arg(pictures.last().width())
      .arg(pictures.last().height())
      .arg(MeanDifference(pictures.last(), FilePicture(second)))
      .arg(second);
}

// Pixels as light as letters on the dark grey of a tooltip.
int LightPixels(const QImage& picture) {
  int light = 0;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) light += qGray(picture.pixel(x, y)) > 150;
  }
  return light;
}

bool MovePointer(QPoint global) {
  return QProcess::execute("xdotool", {"mousemove", "--sync", QString::number(global.x()),
                                       QString::number(global.y())}) == 0;
}

}  // namespace

class PreviewTest : public QObject {
  Q_OBJECT

 private slots:
  // A time shows its own picture, 160 px wide in the file's shape, whether the player opens there or
  // seeks there, also back and forth.
  void engineDeliversThePictureOfEachTime() {
    LibVlcEngine engine(SoftwareOpenGl::Likely());
    QList<QImage> pictures;
    std::unique_ptr<PicturePreview> preview = CollectingPreview(engine, pictures);
    QVERIFY(preview);
    for (const auto& [second, otherSecond] : {std::pair{1, 6}, {6, 1}, {1, 6}}) {
      preview->RequestPicture(second * 1000);
      QTRY_VERIFY2_WITH_TIMEOUT(Shows(pictures, second, otherSecond), qPrintable(Describe(pictures, second)),
                                kPatienceMs);
    }
  }

  // On a screen of more pixels than its logical size, the picture takes the same room, decoded at the
  // screen's pixels rather than enlarged.
  void picturesAreDecodedForTheScreensPixels_data() {
    QTest::addColumn<qreal>("pixelRatio");
    QTest::addColumn<QSize>("pixels");
    QTest::newRow("1") << 1.0 << QSize(160, 120);
    QTest::newRow("1.5") << 1.5 << QSize(240, 180);
    QTest::newRow("2") << 2.0 << QSize(320, 240);
  }
  void picturesAreDecodedForTheScreensPixels() {
    QFETCH(qreal, pixelRatio);
    QFETCH(QSize, pixels);
    LibVlcEngine engine(SoftwareOpenGl::Likely());
    QList<QImage> pictures;
    std::unique_ptr<PicturePreview> preview = CollectingPreview(engine, pictures, pixelRatio);
    QVERIFY(preview);
    preview->RequestPicture(1000);
    QTRY_VERIFY_WITH_TIMEOUT(!pictures.isEmpty(), kPatienceMs);
    QCOMPARE(pictures.last().size(), pixels);
    QCOMPARE(pictures.last().devicePixelRatio(), pixelRatio);
    QCOMPARE(pictures.last().deviceIndependentSize().toSize(), QSize(160, 120));
  }

  // Back on a key frame's times once more, the pointer gets its picture at once, without the player.
  void aKeyFrameShownBeforeIsAnsweredFromMemory() {
    LibVlcEngine engine(SoftwareOpenGl::Likely());
    PlayerState state;
    state.SetMedia(TestMedia::Path(kVideo));
    state.SetState(PlayerState::Playback::Playing);
    state.SetVideoSize(QSize(320, 240));
    HoverPreview hover(state, engine);
    QList<QImage> pictures;
    connect(&hover, &HoverPreview::PictureReady, this,
            [&pictures](const QImage& picture) { pictures.append(picture); });
    for (const auto& [ms, second, otherSecond] :
         {std::tuple{1400, 1, 6}, {6400, 6, 1}, {1600, 1, 6}, {6600, 6, 1}}) {
      hover.PointerAt(ms);
      QTRY_VERIFY2_WITH_TIMEOUT(Shows(pictures, second, otherSecond), qPrintable(Describe(pictures, second)),
                                kPatienceMs);
    }
    // Also right after the key frame, where a seek might land on the one before.
    for (const auto& [ms, second, otherSecond] : {std::tuple{1200, 1, 6}, {6020, 6, 1}, {1030, 1, 6}}) {
      const qsizetype shown = pictures.size();
      hover.PointerAt(ms);
      QCOMPARE(pictures.size(), shown + 1);
      QVERIFY2(Shows(pictures, second, otherSecond), qPrintable(Describe(pictures, second)));
    }
  }

  // Of times asked for while the player opens, the latest is shown at last.
  void theLatestRequestWins() {
    LibVlcEngine engine(SoftwareOpenGl::Likely());
    QList<QImage> pictures;
    std::unique_ptr<PicturePreview> preview = CollectingPreview(engine, pictures);
    QVERIFY(preview);
    for (const qint64 ms : {1000, 3000, 6000}) preview->RequestPicture(ms);
    QTRY_VERIFY2_WITH_TIMEOUT(Shows(pictures, 6, 1), qPrintable(Describe(pictures, 6)), kPatienceMs);
  }

  // The real pointer on the real bar: a picture of the video above the bar, centred on the pointer,
  // with the time under it, seen on the screen; for a file of sound alone, the tooltip's time. The
  // preview's player exists only from the hover until a while after the pointer has left.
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
    auto* bar = Find<PositionBar>(*form, "positionBar");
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
      // The time stands under the picture, in place of the tooltip.
      QTRY_VERIFY_WITH_TIMEOUT(!QToolTip::isVisible(), kPatienceMs);
      QVERIFY(LightPixels(ScreenFacts::Pixels(popup).copy(popup->TimeArea())) > 20);
    }

    auto* video = Find<QWidget>(*form, "videoView");
    QVERIFY(MovePointer(video->mapToGlobal(video->rect().center())));
    QTRY_VERIFY_WITH_TIMEOUT(!popup->isVisible(), kPatienceMs);
    QTRY_VERIFY_WITH_TIMEOUT(!form->Preview().HasPlayer(), kPatienceMs);
  }
};

QTEST_MAIN(PreviewTest)
#include "PreviewTest.moc"
