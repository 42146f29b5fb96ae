// SPDX-License-Identifier: GPL-3.0-or-later
// The real engine goes on where a file was left off: after another file, and in the next run.
#include <QSignalSpy>
#include <QtTest>
#include <memory>

#include "control/PlaybackController.h"
#include "playback/LibVlcEngine.h"
#include "tests/support/FreshUserFolders.h"
#include "tests/support/Patience.h"
#include "tests/support/RecordingPowerActions.h"
#include "tests/support/TestMedia.h"

// Each test plays a film, leaves it and opens it again, then reads the notice and the playback
// time to see where it went on. Destroying the controller and building another over the same user
// folders stands for the next run, so what the second one knows has to come from those folders.
// The notice spy is attached only after that change, because it listens to one controller object
// and should count the reopening alone.
class ResumeTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    folder_ = std::make_unique<FreshUserFolders>();
    QVERIFY(folder_->IsValid());
    NewRun();
  }
  // Ends the controller while its folders still exist; init() replaces them before it builds the
  // next one.
  void cleanup() { controller_.reset(); }

  void goesOnWhereLeftOff_data() {
    QTest::addColumn<bool>("quit");
    QTest::newRow("another file") << false;
    QTest::newRow("the next run") << true;
  }
  void goesOnWhereLeftOff() {
    QFETCH(bool, quit);
    const QString film = TestMedia::Path("longer.mp4");
    controller_->OpenFile(film);
    QTRY_COMPARE_WITH_TIMEOUT(controller_->State().State(), PlayerState::Playback::Playing, kPatienceMs);
    // Far enough in to be kept: ResumePositions drops the first and last 30 s, so the film has to
    // be longer than 70 s.
    controller_->SeekTo(40000);
    QTRY_VERIFY_WITH_TIMEOUT(controller_->PlaybackTimeMs() >= 40000, kPatienceMs);
    if (quit) {
      NewRun();
    } else {
      controller_->OpenFile(TestMedia::Path("short1.mp4"));
    }

    QSignalSpy notices(controller_.get(), &PlaybackController::Notice);
    controller_->OpenFile(film);
    QTRY_COMPARE_WITH_TIMEOUT(notices.count(), 1, kPatienceMs);
    const QString notice = notices.first().first().toString();
    // The film plays on between the seek and the change, so any second from 40 to 49 passes.
    QVERIFY2(notice.startsWith("Fortgesetzt bei 00:00:4") && notice.endsWith(" · Pos1: von vorn"),
             qPrintable(notice));
    QTRY_VERIFY_WITH_TIMEOUT(controller_->PlaybackTimeMs() >= 40000, kPatienceMs);

    controller_->RestartFromBeginning();
    QTRY_VERIFY_WITH_TIMEOUT(controller_->PlaybackTimeMs() < 30000, kPatienceMs);
  }

  // Paused, libVLC's own clock after a seek or a step is its key frame's, far before the picture.
  void keepsThePictureOfAPausedSeekAndItsSteps_data() {
    QTest::addColumn<QString>("clip");
    QTest::newRow("MP4") << "longer.mp4";
    QTest::newRow("Matroska") << "longer.mkv";
  }
  void keepsThePictureOfAPausedSeekAndItsSteps() {
    QFETCH(QString, clip);
    const QString film = TestMedia::Path(clip);
    controller_->OpenFile(film);
    QTRY_COMPARE_WITH_TIMEOUT(controller_->State().State(), PlayerState::Playback::Playing, kPatienceMs);
    controller_->TogglePlayPause();
    QTRY_COMPARE_WITH_TIMEOUT(controller_->State().State(), PlayerState::Playback::Paused, kPatienceMs);
    controller_->SeekTo(kLeftOffMs);
    controller_->StepFrameForward();
    controller_->StepFrameBack();
    // The step back undoes the step forward, which gives exactly 40000 again, and the controller
    // has to report it without any wait.
    QCOMPARE(controller_->PlaybackTimeMs(), kLeftOffMs);
    NewRun();

    QSignalSpy notices(controller_.get(), &PlaybackController::Notice);
    controller_->OpenFile(film);
    QTRY_COMPARE_WITH_TIMEOUT(notices.count(), 1, kPatienceMs);
    QCOMPARE(notices.first().first().toString(), "Fortgesetzt bei 00:00:40 · Pos1: von vorn");
    // One frame early is accepted: 40000 - 200 = 39800 ms.
    QTRY_VERIFY_WITH_TIMEOUT(controller_->PlaybackTimeMs() >= kLeftOffMs - kFrameMs, kPatienceMs);
  }

 private:
  static constexpr qint64 kLeftOffMs = 40000;
  static constexpr qint64 kFrameMs = 200;  // of longer.mp4

  void NewRun() {
    // Without this reset the new controller would be built while the old one still lives, and the
    // two runs would overlap.
    controller_.reset();
    controller_ = std::make_unique<PlaybackController>(std::make_unique<LibVlcEngine>(true),
                                                       std::make_unique<RecordingPowerActions>(&powerCalls_));
  }

  std::unique_ptr<FreshUserFolders> folder_;
  QStringList powerCalls_;
  // Declared last, so it is destroyed before powerCalls_, which its power actions point to.
  std::unique_ptr<PlaybackController> controller_;
};

QTEST_MAIN(ResumeTest)
#include "ResumeTest.moc"
