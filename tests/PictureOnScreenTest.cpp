// SPDX-License-Identifier: GPL-3.0-or-later
// What the picture keys and the subtitle delay do on the screen, with the real engine: the lit part of
// a white 4:3 picture takes the shape chosen, and a subtitle line comes later.
#include <QLabel>
#include <QMenu>
#include <QtTest>
#include <memory>

#include "app/ContextMenu.h"
#include "app/MainWindow.h"
#include "tests/support/Patience.h"
#include "tests/support/ScreenFacts.h"
#include "tests/support/TestMedia.h"
#include "tests/support/WindowFixture.h"
#include "widgets/VideoView.h"

namespace {

constexpr double kRatioTolerance = 0.04;

bool Lit(QRgb pixel) { return qGray(pixel) > 128; }

// The width of the lit picture over its height, measured through the middle of the video.
double LitRatio(const QWidget* video) {
  const QImage shot = ScreenFacts::Pixels(video);
  int width = 0;
  int height = 0;
  for (int x = 0; x < shot.width(); ++x) width += Lit(shot.pixel(x, shot.height() / 2));
  for (int y = 0; y < shot.height(); ++y) height += Lit(shot.pixel(shot.width() / 2, y));
  return height > 0 ? double(width) / height : 0;
}

}  // namespace

class PictureOnScreenTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    form_ = MakeMainWindow();
    form_->resize(800, 415);
    video_ = Find<VideoView>(*form_, "videoView");
    notice_ = Find<QLabel>(*form_, "VideoNotice");
  }
  void cleanup() { form_.reset(); }

  // The view is wider than any shape offered but 2,35:1, so filling it differs from each.
  void keysShapeTheLitPicture() {
    TestMedia::DropFiles(form_.get(), {TestMedia::Path("white.mp4")});
    QTRY_VERIFY_WITH_TIMEOUT(qAbs(LitRatio() - 4.0 / 3) < kRatioTolerance, kPatienceMs);
    const double viewRatio = double(video_->width()) / video_->height();
    QVERIFY(viewRatio > 16.0 / 9 + 0.2 && viewRatio < 2.35 - 0.05);
    const struct {
      Qt::Key key;
      QString notice;
      double ratio;
      QString size;
    } presses[] = {
        {Qt::Key_A, "Seitenverhältnis: 16:9", 16.0 / 9, "427x240"},
        {Qt::Key_A, "Seitenverhältnis: 4:3", 4.0 / 3, "320x240"},
        {Qt::Key_A, "Seitenverhältnis: 2,35:1", 2.35, "564x240"},
        {Qt::Key_A, "Seitenverhältnis: 1:1", 1, "240x240"},
        {Qt::Key_A, "Seitenverhältnis: Automatisch", 4.0 / 3, "320x240"},
        {Qt::Key_C, "Zuschnitt: 16:9", 16.0 / 9, "320x180"},
        {Qt::Key_C, "Zuschnitt: 2,35:1", 2.35, "320x136"},
        {Qt::Key_C, "Zuschnitt: Aus", 4.0 / 3, "320x240"},
        {Qt::Key_Z, "Fenster füllen: an", viewRatio, ""},
        {Qt::Key_Z, "Fenster füllen: aus", 4.0 / 3, "320x240"},
    };
    for (const auto& press : presses) {
      QTest::keyClick(form_->windowHandle(), press.key);
      QCOMPARE(notice_->text(), press.notice);
      QTRY_VERIFY2_WITH_TIMEOUT(qAbs(LitRatio() - press.ratio) < kRatioTolerance,
                                qPrintable(QString("%1: %2").arg(press.notice).arg(LitRatio())), kPatienceMs);
      if (!press.size.isEmpty()) QCOMPARE(Find<QLabel>(*form_, "sizeLabel")->text(), "Größe: " + press.size);
    }
  }

  void theMenuOffersTheSameChoices() {
    TestMedia::DropFiles(form_.get(), {TestMedia::Path("white.mp4")});
    QTRY_VERIFY_WITH_TIMEOUT(qAbs(LitRatio() - 4.0 / 3) < kRatioTolerance, kPatienceMs);
    QTest::keyClick(form_->windowHandle(), Qt::Key_A);
    auto* menu = Find<ContextMenu>(*form_, "contextMenu");
    menu->Prepare();
    QStringList checked;
    QStringList captions;
    for (QAction* item : Find<QMenu>(*form_, "pictureMenu")->actions()) {
      captions << item->text();
      if (item->isChecked()) checked << item->text();
    }
    QCOMPARE(captions, QStringList({"Seitenverhältnis", "Automatisch", "16:9", "4:3", "2,35:1", "1:1", "",
                                    "Zuschnitt", "Aus", "16:9", "2,35:1", "", "Fenster füllen"}));
    QCOMPARE(checked, QStringList({"16:9", "Aus"}));
    QAction* cinemaCrop = Find<QMenu>(*form_, "pictureMenu")->actions()[10];
    cinemaCrop->trigger();
    QCOMPARE(notice_->text(), QString("Zuschnitt: 2,35:1"));
    QTRY_VERIFY_WITH_TIMEOUT(qAbs(LitRatio() - 2.35) < kRatioTolerance, kPatienceMs);

    // The next file, the same one again, starts with its own shape, uncut.
    TestMedia::DropFiles(form_.get(), {TestMedia::Path("white.mp4")});
    QTRY_COMPARE_WITH_TIMEOUT(Find<QLabel>(*form_, "sizeLabel")->text(), QString("Größe: 320x240"),
                              kPatienceMs);
    QTRY_VERIFY_WITH_TIMEOUT(qAbs(LitRatio() - 4.0 / 3) < kRatioTolerance, kPatienceMs);
  }

  // The line stands from 2 s to 6 s; twenty presses of H at the start put it 2 s later.
  void subtitlesComeLater() {
    TestMedia::DropFiles(form_.get(), {TestMedia::Path("black.mp4"), TestMedia::Path("line.srt")});
    PlaybackController& controller = form_->Controller();
    QTRY_COMPARE_WITH_TIMEOUT(controller.Engine().SubtitleCount(), 2, kPatienceMs);
    for (int press = 0; press < 20; ++press) QTest::keyClick(form_->windowHandle(), Qt::Key_H);
    QCOMPARE(notice_->text(), QString("Untertitel-Versatz: +2,0 s"));
    QVERIFY2(controller.Engine().Time() < 2000, "set before the line's own start");
    notice_->hide();
    QTRY_VERIFY_WITH_TIMEOUT(ScreenFacts::LitShareOfLowerHalf(video_) > 0.005, kPatienceMs);
    // The engine's clock may lag the picture a little; without the delay the line shows at 2 s.
    QVERIFY2(controller.Engine().Time() >= 3500, qPrintable(QString::number(controller.Engine().Time())));
  }

  // The line stands from 2 s; one press at the start shows it now, long before its own time.
  void theNextLineIsShownNow() {
    TestMedia::DropFiles(form_.get(), {TestMedia::Path("black.mp4"), TestMedia::Path("line.srt")});
    PlaybackController& controller = form_->Controller();
    // The engine names the file's track, chosen, a moment after it has added it.
    const auto chosenByName = [&controller] {
      for (const TrackDescription& track : controller.Engine().SubtitleList()) {
        if (track.name == "line.srt") return track.id == controller.Engine().CurrentSubtitle();
      }
      return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(chosenByName(), kPatienceMs);
    QVERIFY2(controller.Engine().Time() < 500, "pressed well before the line's own start");
    QTest::keyClick(form_->windowHandle(), Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY2(notice_->text().startsWith("Untertitel-Versatz: \u2212"), qPrintable(notice_->text()));
    notice_->hide();
    QTRY_VERIFY_WITH_TIMEOUT(ScreenFacts::LitShareOfLowerHalf(video_) > 0.005, kPatienceMs);
    QVERIFY2(controller.Engine().Time() < 1500, qPrintable(QString::number(controller.Engine().Time())));
  }

 private:
  // The notice over the picture would count as lit.
  double LitRatio() {
    notice_->hide();
    return ::LitRatio(video_);
  }

  std::unique_ptr<MainWindow> form_;
  VideoView* video_ = nullptr;
  QLabel* notice_ = nullptr;
};

QTEST_MAIN(PictureOnScreenTest)
#include "PictureOnScreenTest.moc"
