// SPDX-License-Identifier: GPL-3.0-or-later
// A line of a Matroska text track that runs at a seek's target shows after the seek, on screen with
// the real engine, whichever way the seek comes; the subtitle menu lists the file's tracks as before.
#include <QAction>
#include <QMenu>
#include <QtTest>
#include <functional>
#include <memory>

#include "app/ContextMenu.h"
#include "app/MainWindow.h"
#include "tests/support/Patience.h"
#include "tests/support/ScreenFacts.h"
#include "tests/support/TestMedia.h"
#include "tests/support/WindowFixture.h"
#include "widgets/VideoView.h"

namespace {

// The line's white letters light a part of the black picture's lower half; nothing else does.
constexpr double kMinLetterShare = 0.005;
constexpr qint64 kLineEndMs = 55000;
constexpr qint64 kLengthMs = 60000;

using Seek = std::function<void(PlaybackController&, qint64 ms)>;

QStringList Names(const QList<TrackDescription>& tracks) {
  QStringList names;
  for (const TrackDescription& track : tracks) names << track.name;
  return names;
}

}  // namespace

Q_DECLARE_METATYPE(Seek)

class SubtitleAfterSeekTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { form_ = MakeMainWindow(); }
  void cleanup() { form_.reset(); }

  void aLineRunningAtTheTargetShows_data() {
    QTest::addColumn<Seek>("seek");
    QTest::newRow("to a time") << Seek(
        [](PlaybackController& controller, qint64 ms) { controller.SeekTo(ms); });
    QTest::newRow("to a place on the bar") << Seek([](PlaybackController& controller, qint64 ms) {
      controller.SeekToPercent(100.0 * double(ms) / kLengthMs);
    });
  }
  void aLineRunningAtTheTargetShows() {
    QFETCH(Seek, seek);
    TestMedia::DropFiles(form_.get(), {TestMedia::Path("running-line.mkv")});
    PlaybackController& controller = form_->Controller();
    QTRY_COMPARE_WITH_TIMEOUT(controller.State().State(), PlayerState::Playback::Playing, kPatienceMs);
    const auto* video = Find<VideoView>(*form_, "videoView");

    seek(controller, 31000);
    QVERIFY(ShownBeforeTheLineEnds(video));
    seek(controller, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(ScreenFacts::LitShareOfLowerHalf(video) < kMinLetterShare, kPatienceMs);
    seek(controller, 40000);
    QVERIFY(ShownBeforeTheLineEnds(video));
    QCOMPARE(Names(controller.Engine().SubtitleList()), QStringList({"Disable", "Track 1"}));
  }

  // libVLC starts with the file's second track, whose line stands at the top; the first, chosen in
  // the menu, shows its line at the bottom instead.
  void anotherTrackChosenInTheMenuShowsItsLine() {
    TestMedia::DropFiles(form_.get(), {TestMedia::Path("running-lines.mkv")});
    PlaybackController& controller = form_->Controller();
    QTRY_COMPARE_WITH_TIMEOUT(controller.State().State(), PlayerState::Playback::Playing, kPatienceMs);
    Find<ContextMenu>(*form_, "contextMenu")->Prepare();
    QAction* first = nullptr;
    for (QAction* entry : Find<QMenu>(*form_, "subtitleMenu")->actions()) {
      if (entry->text().startsWith("Track 1")) first = entry;
    }
    QVERIFY(first);
    first->trigger();

    controller.SeekTo(31000);
    const auto* video = Find<VideoView>(*form_, "videoView");
    QVERIFY(ShownBeforeTheLineEnds(video));
    QVERIFY(ScreenFacts::LitShareOfUpperHalf(video) < kMinLetterShare);
  }

 private:
  // Without the fix the line stays hidden until it ends.
  bool ShownBeforeTheLineEnds(const QWidget* video) {
    const EngineBackend& engine = form_->Controller().Engine();
    const auto settled = [&] {
      return ScreenFacts::LitShareOfLowerHalf(video) > kMinLetterShare || engine.Time() >= kLineEndMs;
    };
    return QTest::qWaitFor(settled, kPatienceMs) && engine.Time() < kLineEndMs;
  }

  std::unique_ptr<MainWindow> form_;
};

QTEST_MAIN(SubtitleAfterSeekTest)
#include "SubtitleAfterSeekTest.moc"
