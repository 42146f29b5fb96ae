// SPDX-License-Identifier: GPL-3.0-or-later
// Time label, position bar, "Länge" cells, seeking, volume and size label with the real engine.
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTimer>
#include <QToolTip>
#include <QtTest>

#include "app/MainWindow.h"
#include "desktop/LauncherProgress.h"
#include "playback/MediaTime.h"
#include "playlist/PlaylistWindow.h"
#include "tests/support/FakeEngine.h"
#include "tests/support/PaintWatch.h"
#include "tests/support/Patience.h"
#include "tests/support/ScreenFacts.h"
#include "tests/support/TestMedia.h"
#include "tests/support/WindowFixture.h"
#include "widgets/PositionBar.h"
#include "widgets/VideoView.h"
#include "widgets/VolumeSlider.h"

namespace {
const QString kClipLength = "00:00:05";  // clip.mp4
const QString kMinuteClip = "long.mp4";
}  // namespace

class PositionTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // No session bus, whatever the machine offers: the launcher progress must then be left out.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/kinorama-test-bus");
  }

  void init() { form_ = MakeForm({}); }
  void cleanup() { form_.reset(); }

  void eventsShowTimeLengthAndPosition() {
    StartClip();
    QTRY_VERIFY_WITH_TIMEOUT(QRegularExpression("^00:00:0[0-4] - " + kClipLength + "$")
                                 .match(Find<QLabel>(*form_, "timeLabel")->text())
                                 .hasMatch(),
                             kPatienceMs);
    QCOMPARE(FindPlaylistWindow()->Rows().Length(0), kClipLength);
    // A paused engine holds still, so the bar after the pause must match it exactly.
    QTRY_VERIFY_WITH_TIMEOUT(form_->Engine().PositionPercent() > 0, kPatienceMs);
    form_->Engine().Pause();
    QTRY_COMPARE_WITH_TIMEOUT(form_->State().State(), PlayerState::Playback::Paused, kPatienceMs);
    const int expectedBar = qRound(form_->Engine().PositionPercent() * 10);
    QVERIFY2(qAbs(Find<PositionBar>(*form_, "positionBar")->Value() - expectedBar) <= 1,
             qPrintable(QString("bar %1, engine %2")
                            .arg(Find<PositionBar>(*form_, "positionBar")->Value())
                            .arg(expectedBar)));
  }

  void clickOnBar_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<qint64>("minMs");
    QTest::addColumn<qint64>("maxMs");
    QTest::newRow("left seeks to the middle") << Qt::LeftButton << qint64(29000) << qint64(45000);
    QTest::newRow("right does nothing") << Qt::RightButton << qint64(0) << qint64(20000);
  }
  void clickOnBar() {
    QFETCH(Qt::MouseButton, button);
    QFETCH(qint64, minMs);
    QFETCH(qint64, maxMs);
    // A minute long: playback alone stays far from the middle, however slowly the test runs.
    TestMedia::DropFiles(form_.get(), {TestMedia::Path(kMinuteClip)});
    QTRY_VERIFY_WITH_TIMEOUT(form_->Engine().Time() > 0, kPatienceMs);
    QVERIFY(form_->Engine().Time() < 10000);

    auto* bar = Find<PositionBar>(*form_, "positionBar");
    const qint64 atClick = form_->Engine().Time();
    QTest::mouseClick(bar, button, {}, QPoint(bar->width() / 2, bar->height() / 2));
    // The engine has played on since the click: a seek it asked for would have been carried out.
    QTRY_VERIFY_WITH_TIMEOUT(form_->Engine().Time() >= atClick + 500, kPatienceMs);
    qint64 time = 0;
    QTRY_VERIFY2_WITH_TIMEOUT((time = form_->Engine().Time()) >= minMs && time <= maxMs,
                              qPrintable(QString("engine time %1 ms").arg(time)), kPatienceMs);
  }

  // Seen on the screen: the darkest pixel of the played part stands out at least 3:1 from the lightest
  // of the unplayed part, the bar's 1-px frame left aside.
  void playedPartStandsOutFromTheRest() {
    auto* bar = Find<PositionBar>(*form_, "positionBar");
    const PaintWatch painting(bar);
    bar->SetValue(500);
    QTRY_VERIFY_WITH_TIMEOUT(painting.Painted(), kPatienceMs);  // the repaint reaches the screen
    const QImage shot = ScreenFacts::Pixels(bar);
    const int middle = shot.width() / 2;
    const QRgb darkestPlayed = Extreme(shot, QRect(2, 1, middle - 4, shot.height() - 2), false);
    const QRgb lightestUnplayed =
        Extreme(shot, QRect(middle + 2, 1, shot.width() - middle - 4, shot.height() - 2), true);
    const double contrast = ScreenFacts::ContrastRatio(darkestPlayed, lightestUnplayed);
    QVERIFY2(contrast >= 3, qPrintable(QString("played %1 against unplayed %2: %3:1")
                                           .arg(qGray(darkestPlayed))
                                           .arg(qGray(lightestUnplayed))
                                           .arg(contrast)));
  }

  // The widest text each label can show fits into it in the narrow font really installed.
  void labelsHoldTheirWidestText_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("widestText");
    QTest::newRow("time") << "timeLabel"
                          << "00:00:00 - 00:00:00";
    QTest::newRow("size") << "sizeLabel"
                          << "Größe: 3840x2160";
  }
  void labelsHoldTheirWidestText() {
    QFETCH(QString, label);
    QFETCH(QString, widestText);
    auto* shown = Find<QLabel>(*form_, qPrintable(label));
    shown->setText(widestText);
    const QFontInfo font(shown->font());
    QVERIFY2(font.family().contains("Narrow"), qPrintable(font.family()));
    const int textWidth = qCeil(QFontMetricsF(shown->font()).horizontalAdvance(widestText));
    QVERIFY2(
        textWidth <= shown->contentsRect().width(),
        qPrintable(QString("text %1 px, label %2 px").arg(textWidth).arg(shown->contentsRect().width())));
    QVERIFY(Find<QLabel>(*form_, "timeLabel")->geometry().right() <
            Find<QLabel>(*form_, "sizeLabel")->geometry().left());
  }

  // As in every player, the held button keeps seeking along the bar; after the release, moves do not.
  void dragAlongTheBarKeepsSeeking() {
    auto engine = std::make_shared<FakeEngine::Data>();
    engine->hasPlayer = true;
    engine->state = EngineState::Playing;
    engine->length = 60000;
    form_ = MakeForm(std::make_unique<FakeEngine>(engine));
    auto* bar = Find<PositionBar>(*form_, "positionBar");
    const auto at = [bar](int percent) { return QPoint(bar->width() * percent / 100, bar->height() / 2); };
    const auto seeks = [engine] { return engine->calls.filter("SetPositionPercent"); };
    QTest::mousePress(bar, Qt::LeftButton, {}, at(10));
    QTest::mouseMove(bar, at(40));
    QTest::mouseMove(bar, at(70));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, at(70));
    QCOMPARE(seeks().size(), 3);
    QTest::mouseMove(bar, at(20));
    QCOMPARE(seeks().size(), 3);
  }

  // As in every player, the pointer over the bar tells the time under it.
  void hoverTellsTheTimeUnderThePointer() {
    StartClip();
    QTRY_VERIFY_WITH_TIMEOUT(form_->Engine().Length() > 0, kPatienceMs);
    auto* bar = Find<PositionBar>(*form_, "positionBar");
    const int x = bar->width() * 3 / 4;
    QTest::mouseMove(bar, QPoint(x, bar->height() / 2));
    const QString time = FormatMediaTime(form_->Engine().Length() * x / bar->width());
    QTRY_COMPARE_WITH_TIMEOUT(QToolTip::text(), time, kPatienceMs);
    QVERIFY(QToolTip::isVisible());
    // The pointer resting there makes Qt ask the bar for its own tooltip.
    const QPoint rest(x, bar->height() / 2);
    QHelpEvent help(QEvent::ToolTip, rest, bar->mapToGlobal(rest));
    QCoreApplication::sendEvent(bar, &help);
    QCOMPARE(QToolTip::text(), time);
  }

  // As in every player, a notch of the real wheel over the video or the slider turns the volume by 5,
  // into the engine at once.
  void wheelTurnsTheVolume_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("wheelButton");  // the X server's wheel: 4 turns up, 5 down
    QTest::addColumn<int>("volume");
    QTest::newRow("up over the video") << "videoView" << 4 << 55;
    QTest::newRow("down over the slider") << "volumeSlider" << 5 << 45;
  }
  void wheelTurnsTheVolume() {
    QFETCH(QString, control);
    QFETCH(int, wheelButton);
    QFETCH(int, volume);
    StartClip(kMinuteClip);
    Find<VolumeSlider>(*form_, "volumeSlider")->setValue(50);
    QTRY_COMPARE_WITH_TIMEOUT(form_->Engine().Volume(), 50, kPatienceMs);
    auto* target = Find<QWidget>(*form_, qPrintable(control));
    const QPoint at = target->mapToGlobal(target->rect().center());
    QCOMPARE(QProcess::execute("xdotool", {"mousemove", "--sync", QString::number(at.x()),
                                           QString::number(at.y()), "click", QString::number(wheelButton)}),
             0);
    QTRY_COMPARE_WITH_TIMEOUT(form_->Engine().Volume(), volume, kPatienceMs);
    QCOMPARE(Find<VolumeSlider>(*form_, "volumeSlider")->value(), volume);
  }

  void sliderVolumeReachesTheEngine() {
    StartClip(kMinuteClip);
    QTRY_COMPARE_WITH_TIMEOUT(form_->Engine().Volume(), 100, kPatienceMs);
    Find<VolumeSlider>(*form_, "volumeSlider")->setValue(30);
    QTRY_COMPARE_WITH_TIMEOUT(form_->Engine().Volume(), 30, kPatienceMs);
  }

  // The size as seen, also where libVLC learns it only from the decoder, after the output opened.
  void sizeLabelShowsRealVideoSize_data() {
    QTest::addColumn<QString>("clip");
    QTest::addColumn<QString>("label");
    QTest::newRow("MP4") << "clip.mp4"
                         << "Größe: 320x240";
    QTest::newRow("MPEG program stream") << "program.mpg"
                                         << "Größe: 352x288";
    QTest::newRow("turned by 90 degrees") << "turned.mp4"
                                          << "Größe: 720x1280";
    QTest::newRow("16:9 PAL, MPEG program stream") << "anamorphic.mpg"
                                                   << "Größe: 1024x576";
  }
  void sizeLabelShowsRealVideoSize() {
    QFETCH(QString, clip);
    QFETCH(QString, label);
    StartClip(clip);
    QTRY_COMPARE_WITH_TIMEOUT(Find<QLabel>(*form_, "sizeLabel")->text(), label, kPatienceMs);
    // The whole text is on screen, not cut off by the label's edge.
    QVERIFY(Find<QLabel>(*form_, "sizeLabel")->sizeHint().width() <=
            Find<QLabel>(*form_, "sizeLabel")->width());
  }

  // A size the engine does not know yet, or no more, is no size: never "0x0".
  void sizeLabelWithoutVideoSize() {
    auto engine = std::make_shared<FakeEngine::Data>();
    engine->videoSize = QSize(1280, 720);
    form_ = MakeForm(std::make_unique<FakeEngine>(engine));
    engine->sink(EngineEvent::VideoSizeChanged, 0);
    QTRY_COMPARE_WITH_TIMEOUT(Find<QLabel>(*form_, "sizeLabel")->text(), QString("Größe: 1280x720"),
                              kPatienceMs);
    engine->videoSize = QSize(0, 0);
    engine->sink(EngineEvent::VideoSizeChanged, 0);
    QTRY_COMPARE_WITH_TIMEOUT(Find<QLabel>(*form_, "sizeLabel")->text(), QString(), kPatienceMs);
  }

  // Once the engine tells the length, every row of the file shows it, without any tick.
  void everyRowOfTheFileGetsItsLength() {
    const QString clip = TestMedia::Path("clip.mp4");
    TestMedia::DropFiles(FindPlaylistWindow(), {clip, TestMedia::Path("short1.mp4")});
    TestMedia::DropFiles(form_.get(), {clip});
    PlaylistModel& rows = FindPlaylistWindow()->Rows();
    QCOMPARE(rows.Count(), 3);
    const QString unknown = PlaylistModel::kUnknownLength;
    QTRY_COMPARE_WITH_TIMEOUT(QStringList({rows.Length(0), rows.Length(1), rows.Length(2)}),
                              QStringList({kClipLength, unknown, kClipLength}), kPatienceMs);
  }

  void withoutSessionBusPlaysAndStopsWithoutLauncher() {
    QVERIFY(!form_->findChild<LauncherProgress*>("launcherProgress"));
    StartClip();
    // The engine's stop hides the progress.
    QTRY_VERIFY_WITH_TIMEOUT(form_->State().ProgressShown(), kPatienceMs);
    form_->Engine().Stop();
    QTRY_VERIFY_WITH_TIMEOUT(!form_->State().ProgressShown(), kPatienceMs);
  }

 private:
  // The lightest or the darkest pixel of an area.
  static QRgb Extreme(const QImage& image, QRect area, bool lightest) {
    QRgb extreme = image.pixel(area.topLeft());
    for (int y = area.top(); y <= area.bottom(); ++y) {
      for (int x = area.left(); x <= area.right(); ++x) {
        const QRgb pixel = image.pixel(x, y);
        if ((qGray(pixel) > qGray(extreme)) == lightest && qGray(pixel) != qGray(extreme)) extreme = pixel;
      }
    }
    return extreme;
  }

  static std::unique_ptr<MainWindow> MakeForm(std::unique_ptr<EngineBackend> engine) {
    return MakeMainWindow({.engine = std::move(engine)});
  }

  void StartClip(const QString& name = "clip.mp4") {
    TestMedia::DropFiles(form_.get(), {TestMedia::Path(name)});
    QTRY_COMPARE_WITH_TIMEOUT(form_->Engine().State(), EngineState::Playing, kPatienceMs);
  }

  std::unique_ptr<MainWindow> form_;
};

QTEST_MAIN(PositionTest)
#include "PositionTest.moc"
