// Time label, position bar, "Länge" cells, seeking, volume and size label with the real engine.
#include <QLabel>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include "widgets/TBCFluentSlider.h"
#include "widgets/TBGRAFlashProgressBar.h"
#include "app/TForm1.h"
#include "tests/support/MainWindow.h"
#include "desktop/LauncherProgress.h"
#include "playback/TPasLibVlcPlayer.h"
#include "playlist/TForm2.h"
#include "tests/support/FakeEngine.h"
#include "tests/support/TestMedia.h"

namespace {
const QString kClipLength = "00:00:05";  // clip.mp4
}

class PositionTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // No session bus, whatever the machine offers: the launcher progress must then be left out.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/kinorama-test-bus");
  }

  void init() { form_ = MakeForm({}); }
  void cleanup() { form_.reset(); }

  void tickShowsTimeLengthAndPosition() {
    StartClip();
    QTRY_VERIFY_WITH_TIMEOUT(
        QRegularExpression("^00:00:0[0-4] - " + kClipLength + "$").match(Find<QLabel>(*form_, "LabelZeit")->text()).hasMatch(),
        5000);
    QCOMPARE(PlaylistWindow()->Rows().Length(0), kClipLength);
    // A paused engine holds still, so the bar after one refresh must match it exactly.
    QTRY_VERIFY_WITH_TIMEOUT(form_->Engine().PositionPercent() > 0, 5000);
    form_->Engine().Pause();
    QTRY_COMPARE_WITH_TIMEOUT(form_->Engine().State(), EngineState::Paused, 3000);
    form_->Timer1Timer();
    const int expectedBar = qRound(form_->Engine().PositionPercent() * 10);
    QVERIFY2(
        qAbs(Find<TBGRAFlashProgressBar>(*form_, "BGRAFlashProgressBar1")->Value() - expectedBar) <= 1,
        qPrintable(QString("bar %1, engine %2").arg(Find<TBGRAFlashProgressBar>(*form_, "BGRAFlashProgressBar1")->Value()).arg(expectedBar)));
  }

  void clickOnBar_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<qint64>("minMs");
    QTest::addColumn<qint64>("maxMs");
    QTest::addColumn<bool>("refreshed");
    QTest::newRow("left seeks to the middle") << Qt::LeftButton << qint64(2300) << qint64(3400) << true;
    QTest::newRow("right does nothing") << Qt::RightButton << qint64(0) << qint64(1900) << false;
  }
  void clickOnBar() {
    QFETCH(Qt::MouseButton, button);
    QFETCH(qint64, minMs);
    QFETCH(qint64, maxMs);
    QFETCH(bool, refreshed);
    StartClip();
    Find<QTimer>(*form_, "Timer1")->stop();  // whatever the label shows below comes from the click
    QTRY_VERIFY_WITH_TIMEOUT(form_->Engine().Time() > 0, 3000);
    QVERIFY(form_->Engine().Time() < 1000);

    auto* bar = Find<TBGRAFlashProgressBar>(*form_, "BGRAFlashProgressBar1");
    QTest::mouseClick(bar, button, {}, QPoint(bar->width() / 2, bar->height() / 2));
    QCOMPARE(!Find<QLabel>(*form_, "LabelZeit")->text().isEmpty(), refreshed);
    QTest::qWait(500);
    const qint64 time = form_->Engine().Time();
    QVERIFY2(time >= minMs && time <= maxMs, qPrintable(QString("engine time %1 ms").arg(time)));
  }

  void sliderVolumeReachesEngineAtNextTick() {
    StartClip();
    QTRY_COMPARE_WITH_TIMEOUT(form_->Engine().Volume(), 100, 3000);
    Find<TBCFluentSlider>(*form_, "BCFluentSlider1")->setValue(30);
    QTRY_COMPARE_WITH_TIMEOUT(form_->Engine().Volume(), 30, 1500);
  }

  void sizeLabelShowsRealVideoSize() {
    StartClip();
    QTRY_COMPARE_WITH_TIMEOUT(Find<QLabel>(*form_, "LabelGroesse")->text(), QString("Größe: 320x240"), 3000);
    // The whole text is on screen, not cut off by the label's edge.
    QVERIFY(Find<QLabel>(*form_, "LabelGroesse")->sizeHint().width() <= Find<QLabel>(*form_, "LabelGroesse")->width());
  }

  // A closed output is a state libVLC does not report on demand.
  void sizeLabelWithoutVideoSize() {
    auto engine = std::make_shared<FakeEngine::Data>();
    engine->videoSize = QSize(1280, 720);
    form_ = MakeForm(std::make_unique<FakeEngine>(engine));
    emit Find<TPasLibVlcPlayer>(*form_, "PasLibVlcPlayer1")->MediaPlayerVideoOutChanged(1);
    QCOMPARE(Find<QLabel>(*form_, "LabelGroesse")->text(), QString("Größe: 1280x720"));
    engine->videoSize = QSize(0, 0);
    emit Find<TPasLibVlcPlayer>(*form_, "PasLibVlcPlayer1")->MediaPlayerVideoOutChanged(0);
    QCOMPARE(Find<QLabel>(*form_, "LabelGroesse")->text(), QString("Größe: 0x0"));
  }

  void rowsOfTheSamePathFillOnePerTickFromTheTop() {
    const QString clip = TestMedia::Path("clip.mp4");
    TestMedia::DropFiles(PlaylistWindow(), {clip, TestMedia::Path("short1.mp4")});
    TestMedia::DropFiles(form_.get(), {clip});
    Find<QTimer>(*form_, "Timer1")->stop();
    QTRY_VERIFY_WITH_TIMEOUT(form_->Engine().Length() > 0, 3000);
    PlaylistRows& rows = PlaylistWindow()->Rows();
    QCOMPARE(rows.Count(), 3);

    const QString unknown = PlaylistRows::kUnknownLength;
    const QList<QStringList> afterEachTick = {{kClipLength, unknown, unknown},
                                              {kClipLength, unknown, kClipLength},
                                              {kClipLength, unknown, kClipLength}};
    for (const QStringList& expected : afterEachTick) {
      form_->Timer1Timer();
      QCOMPARE(QStringList({rows.Length(0), rows.Length(1), rows.Length(2)}), expected);
    }
  }

  void withoutSessionBusPlaysAndStopsWithoutLauncher() {
    QVERIFY(!form_->findChild<LauncherProgress*>("TaskbarProgress"));
    StartClip();
    QSignalSpy stopped(Find<TPasLibVlcPlayer>(*form_, "PasLibVlcPlayer1"), &TPasLibVlcPlayer::MediaPlayerStopped);
    QTRY_VERIFY_WITH_TIMEOUT(form_->Engine().Length() > 0, 3000);
    form_->Timer1Timer();
    form_->Engine().Stop();
    QTRY_COMPARE_WITH_TIMEOUT(stopped.count(), 1, 3000);
    form_->Timer1Timer();
    QCOMPARE(Find<QLabel>(*form_, "LabelZeit")->text(), QString("00:00:00 - 00:00:00"));
  }

 private:
  static std::unique_ptr<TForm1> MakeForm(std::unique_ptr<EngineBackend> engine) {
    return MakeMainWindow({.engine = std::move(engine)});
  }

  void StartClip() {
    TestMedia::DropFiles(form_.get(), {TestMedia::Path("clip.mp4")});
    QTRY_COMPARE_WITH_TIMEOUT(form_->Engine().State(), EngineState::Playing, 3000);
  }

  std::unique_ptr<TForm1> form_;
};

QTEST_MAIN(PositionTest)
#include "PositionTest.moc"
