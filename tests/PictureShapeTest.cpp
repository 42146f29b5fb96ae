// SPDX-License-Identifier: GPL-3.0-or-later
// The shape of the picture without any window: the choices the keys go through, what the engine is
// told, the picture as seen, and the file they belong to.
#include <QFile>
#include <QSignalSpy>
#include <QtTest>

#include "control/PictureShape.h"
#include "control/PlaybackController.h"
#include "tests/support/FakeEngine.h"
#include "tests/support/FreshUserFolders.h"
#include "tests/support/RecordingPowerActions.h"

// Checks the picture's shape twice over: as a plain value object, and through a PlaybackController
// that drives a fake engine. The fake's data is shared with the test, which reads the logged calls
// from it and sets the video size or raises events through it. Setup leaves a file playing and the
// call log empty, so a test sees only the calls made after that, and has to clear the log itself
// if its own preparation makes some.
class PictureShapeTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    engine_ = std::make_shared<FakeEngine::Data>();
    engine_->videoSize = QSize(320, 240);
    controller_ = std::make_unique<PlaybackController>(std::make_unique<FakeEngine>(engine_),
                                                       std::make_unique<RecordingPowerActions>(&powerCalls_));
    // A 16:9 view around a 4:3 video, so filling has something to cut; this size comes back as the
    // crop 640:360.
    controller_->ShowViewSize(QSize(640, 360));
    Start("film.mp4");
  }
  void cleanup() { controller_.reset(); }

  void choices() {
    // The order matters, as SetAspect and SetCrop take positions in these lists: aspect 3 is
    // 2,35:1, crop 2 is 2,35:1.
    QCOMPARE(PictureShape::AspectNames(), QStringList({"Automatisch", "16:9", "4:3", "2,35:1", "1:1"}));
    QCOMPARE(PictureShape::CropNames(), QStringList({"Aus", "16:9", "2,35:1"}));
  }

  // A 4:3 picture of 320x240 in a 16:9 view.
  void seenSize_data() {
    QTest::addColumn<int>("aspect");
    QTest::addColumn<int>("crop");
    QTest::addColumn<bool>("fills");
    QTest::addColumn<QString>("engineAspect");
    QTest::addColumn<QString>("engineCrop");
    QTest::addColumn<QSize>("seen");
    QTest::newRow("as the file says") << 0 << 0 << false << ""
                                      << "" << QSize(320, 240);
    // A chosen aspect keeps the height and changes the width: 240 * 16 / 9 = 426.7, rounded to
    // 427.
    QTest::newRow("16:9") << 1 << 0 << false << "16:9"
                          << "" << QSize(427, 240);
    QTest::newRow("2,35:1") << 3 << 0 << false << "235:100"
                            << "" << QSize(564, 240);
    QTest::newRow("1:1") << 4 << 0 << false << "1:1"
                         << "" << QSize(240, 240);
    QTest::newRow("cut to 16:9") << 0 << 1 << false << ""
                                 << "16:9" << QSize(320, 180);
    // A crop keeps the width here and takes from the height: 320 / 2.35 = 136.2, rounded to 136.
    QTest::newRow("cut to 2,35:1") << 0 << 2 << false << ""
                                   << "235:100" << QSize(320, 136);
    // The crop applies to the picture already stretched to 16:9, so nothing is left to cut.
    QTest::newRow("16:9 cut to 16:9") << 1 << 1 << false << "16:9"
                                      << "16:9" << QSize(427, 240);
    QTest::newRow("filling") << 0 << 0 << true << ""
                             << "640:360" << QSize(320, 180);
    // Filling wins over the chosen crop: the engine gets the view's ratio, not 235:100.
    QTest::newRow("filling, whatever the crop") << 0 << 2 << true << ""
                                                << "640:360" << QSize(320, 180);
  }
  void seenSize() {
    QFETCH(int, aspect);
    QFETCH(int, crop);
    QFETCH(bool, fills);
    QFETCH(QString, engineAspect);
    QFETCH(QString, engineCrop);
    QFETCH(QSize, seen);
    PictureShape shape;
    shape.SetAspect(aspect);
    shape.SetCrop(crop);
    shape.SetFill(fills);
    QCOMPARE(shape.EngineAspect(), engineAspect);
    QCOMPARE(shape.EngineCrop(QSize(640, 360)), engineCrop);
    QCOMPARE(shape.Seen(QSize(320, 240), QSize(640, 360)), seen);
  }

  void keysGoRoundWithANotice_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("notices");
    QTest::addColumn<QStringList>("calls");
    QTest::newRow("aspect") << "A"
                            << QStringList{"Seitenverhältnis: 16:9", "Seitenverhältnis: 4:3",
                                           "Seitenverhältnis: 2,35:1", "Seitenverhältnis: 1:1",
                                           "Seitenverhältnis: Automatisch"}
                            << QStringList{"SetAspectRatio(16:9)", "SetAspectRatio(4:3)",
                                           "SetAspectRatio(235:100)", "SetAspectRatio(1:1)",
                                           "SetAspectRatio()"};
    QTest::newRow("crop") << "C" << QStringList{"Zuschnitt: 16:9", "Zuschnitt: 2,35:1", "Zuschnitt: Aus"}
                          << QStringList{"SetCropRatio(16:9)", "SetCropRatio(235:100)", "SetCropRatio()"};
    QTest::newRow("fill") << "Z" << QStringList{"Fenster füllen: an", "Fenster füllen: aus"}
                          << QStringList{"SetCropRatio(640:360)", "SetCropRatio()"};
  }
  void keysGoRoundWithANotice() {
    QFETCH(QString, key);
    QFETCH(QStringList, notices);
    QFETCH(QStringList, calls);
    QSignalSpy told(controller_.get(), &PlaybackController::Notice);
    // There are as many presses as choices, so the last one comes back to the start and the shape
    // is plain again.
    for (int press = 0; press < notices.size(); ++press) {
      if (key == "A") controller_->NextAspect();
      if (key == "C") controller_->NextCrop();
      if (key == "Z") controller_->ToggleFill();
    }
    QStringList texts;
    for (const QList<QVariant>& notice : told) texts << notice.first().toString();
    QCOMPARE(texts, notices);
    // Filling is sent to the engine as a crop, so Z is looked up under SetCropRatio. The filter is
    // needed because one key press can send both the aspect and the crop.
    QCOMPARE(engine_->calls.filter(key == "A" ? "SetAspectRatio" : "SetCropRatio"), calls);
    QVERIFY(controller_->Picture().IsPlain());
  }

  // The size in the top bar is the picture as seen, also when the engine tells a new size.
  void theStateShowsThePictureAsSeen() {
    controller_->NextCrop();
    QCOMPARE(controller_->State().VideoSize(), QSize(320, 180));
    engine_->videoSize = QSize(640, 480);
    // The crop outlives the new size: 640x480 cut to 16:9 is 640x360.
    engine_->sink(EngineEvent::VideoSizeChanged, 0);
    QCOMPARE(controller_->State().VideoSize(), QSize(640, 360));
  }

  void fillingFollowsTheView() {
    controller_->ToggleFill();
    // Drops the 640:360 call of the toggle, so that only the call caused by the new view size is
    // compared.
    engine_->calls.clear();
    controller_->ShowViewSize(QSize(400, 400));
    QCOMPARE(engine_->calls.filter("SetCropRatio"), QStringList{"SetCropRatio(400:400)"});
    // A square cut from 320x240 is limited by the height, hence 240x240.
    QCOMPARE(controller_->State().VideoSize(), QSize(240, 240));
  }

  void aCropEndsFilling() {
    controller_->ToggleFill();
    controller_->NextCrop();
    QVERIFY(!controller_->Picture().Fills());
    // The toggle has already logged 640:360, so the last call is the one that counts.
    QCOMPARE(engine_->calls.filter("SetCropRatio").last(), "SetCropRatio(16:9)");
  }

  // The engine's fresh player shows the file's own shape; the controller starts from it as well.
  void theNextFileStartsWithItsOwnShape() {
    controller_->NextAspect();
    controller_->NextCrop();
    controller_->ToggleFill();
    Start("other.mp4");
    QVERIFY(controller_->Picture().IsPlain());
    controller_->NextAspect();
    // 16:9 is the first step after Automatisch; had the old aspect stayed, this press would give
    // 4:3. The empty crop shows that neither the crop nor the filling was carried over.
    QCOMPARE(engine_->calls, QStringList({"SetAspectRatio(16:9)", "SetCropRatio()"}));
  }

 private:
  void Start(const QString& name) {
    const QString path = folders_.FilePath(name);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    controller_->OpenFile(path);
    // Waits for the engine to be told to play, which need not have happened when OpenFile returns.
    QTRY_VERIFY(engine_->calls.contains("Play(" + path + ")"));
    engine_->hasPlayer = true;
    engine_->state = EngineState::Playing;
    // Comes last, so that the Play call and whatever else opening logged stay out of the exact
    // comparisons.
    engine_->calls.clear();
  }

  FreshUserFolders folders_;
  std::shared_ptr<FakeEngine::Data> engine_;
  QStringList powerCalls_;
  // Declared last and so destroyed first, since the power actions handed to it point to
  // powerCalls_.
  std::unique_ptr<PlaybackController> controller_;
};

QTEST_MAIN(PictureShapeTest)
#include "PictureShapeTest.moc"
