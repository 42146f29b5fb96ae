// SPDX-License-Identifier: GPL-3.0-or-later
// A subtitle file dropped on the window joins the real engine's file as a track of its own: its
// letters show on the black clip, and the subtitle menu names it, chosen.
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

// The subtitle's white letters light a part of the black picture's lower half; nothing else does.
constexpr double kMinLetterShare = 0.005;

}  // namespace

class SubtitleFileTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { form_ = MakeMainWindow(); }
  void cleanup() { form_.reset(); }

  void joinsTheFilePlaying_data() {
    QTest::addColumn<bool>("droppedWithTheFilm");
    QTest::newRow("onto the file playing") << false;
    QTest::newRow("together with the file") << true;
  }
  void joinsTheFilePlaying() {
    QFETCH(bool, droppedWithTheFilm);
    const QString film = TestMedia::Path("black.mp4");
    const QString subtitles = TestMedia::Path("dropped.srt");
    PlaybackController& controller = form_->Controller();
    if (droppedWithTheFilm) {
      TestMedia::DropFiles(form_.get(), {film, subtitles});
    } else {
      TestMedia::DropFiles(form_.get(), {film});
      QTRY_COMPARE_WITH_TIMEOUT(controller.State().State(), PlayerState::Playback::Playing, kPatienceMs);
      TestMedia::DropFiles(form_.get(), {subtitles});
    }

    const auto* video = Find<VideoView>(*form_, "videoView");
    QTRY_VERIFY_WITH_TIMEOUT(ScreenFacts::LitShareOfLowerHalf(video) > kMinLetterShare, kPatienceMs);
    QCOMPARE(controller.State().Path(), film);
    QCOMPARE(controller.Playlist().Count(), 1);
    Find<ContextMenu>(*form_, "contextMenu")->Prepare();
    QStringList chosen;
    for (QAction* entry : Find<QMenu>(*form_, "subtitleMenu")->actions()) {
      if (entry->isChecked()) chosen << entry->text();
    }
    QCOMPARE(chosen.size(), 1);
    QVERIFY2(chosen.first().startsWith("dropped.srt"), qPrintable(chosen.first()));
  }

  // With no file to join, the subtitle file plays nothing and says why.
  void aloneTellsWhatItNeeds() {
    TestMedia::DropFiles(form_.get(), {TestMedia::Path("dropped.srt")});
    const auto* notice = Find<QLabel>(*form_, "VideoNotice");
    QTRY_VERIFY_WITH_TIMEOUT(notice->isVisible(), kPatienceMs);
    QCOMPARE(notice->text(), QString("Untertitel brauchen eine laufende Datei"));
    QCOMPARE(form_->Controller().Playlist().Count(), 0);
    QVERIFY(!form_->Controller().Engine().HasPlayer());
  }

 private:
  std::unique_ptr<MainWindow> form_;
};

QTEST_MAIN(SubtitleFileTest)
#include "SubtitleFileTest.moc"
