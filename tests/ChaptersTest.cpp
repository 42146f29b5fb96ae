// SPDX-License-Identifier: GPL-3.0-or-later
// A file's chapters in the window, with the real engine: the "Kapitel" submenu, PgDn and PgUp, and
// the marks on the position bar.
#include <QAction>
#include <QMenu>
#include <QSignalSpy>
#include <QtTest>

#include "app/MainWindow.h"
#include "control/ChapterJumps.h"
#include "tests/support/FakeEngine.h"
#include "tests/support/PaintWatch.h"
#include "tests/support/Patience.h"
#include "tests/support/ScreenFacts.h"
#include "tests/support/TestMedia.h"
#include "tests/support/WindowFixture.h"
#include "widgets/PositionBar.h"

namespace {

QStringList Captions(const QMenu* submenu) {
  QStringList captions;
  for (const QAction* entry : submenu->actions()) captions << entry->text();
  return captions;
}

}  // namespace

class ChaptersTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { form_ = MakeMainWindow(); }
  void cleanup() { form_.reset(); }

  void kapitelListsTheChaptersOfTheFilePlaying_data() {
    QTest::addColumn<QString>("clip");
    QTest::newRow("Matroska") << "chapters.mkv";
    QTest::newRow("MP4") << "chapters.mp4";
  }
  void kapitelListsTheChaptersOfTheFilePlaying() {
    QFETCH(QString, clip);
    auto* chapters = Find<QMenu>(*form_, "chapterMenu");
    QVERIFY(!chapters->menuAction()->isEnabled());
    StartClip(clip);
    QTRY_VERIFY_WITH_TIMEOUT(chapters->menuAction()->isEnabled(), kPatienceMs);
    QCOMPARE(Captions(chapters), QStringList({"Anfang  00:00:00", "Mitte  00:00:03", "Schluss  00:00:06"}));

    // A file without chapters leaves nothing to choose, and the keyboard passes the submenu by.
    StartClip("clip.mp4");
    QVERIFY(!chapters->menuAction()->isEnabled());
    QCOMPARE(Captions(chapters), QStringList());
  }

  // A chapter the file lists past its end is not offered, and the keys do not go there.
  void chapterPastTheEndIsLeftOut() {
    StartClip("past-end.mkv");
    auto* chapters = Find<QMenu>(*form_, "chapterMenu");
    QTRY_VERIFY_WITH_TIMEOUT(chapters->menuAction()->isEnabled(), kPatienceMs);
    QCOMPARE(Captions(chapters), QStringList({"Anfang  00:00:00", "Mitte  00:00:02"}));
    form_->Controller().TogglePlayPause();
    QTRY_COMPARE_WITH_TIMEOUT(form_->Engine().State(), EngineState::Paused, kPatienceMs);
    QTest::keyClick(form_->windowHandle(), Qt::Key_PageDown);
    ExpectChapterStart(2000);
    const QSignalSpy seeked(&form_->State(), &PlayerState::Seeked);
    QTest::keyClick(form_->windowHandle(), Qt::Key_PageDown);
    QCOMPARE(seeked.count(), 0);
  }

  // Names as the file gives them, or the chapter's number where it gives none.
  void entriesNameEveryChapter() {
    auto engine = std::make_shared<FakeEngine::Data>();
    engine->chapters = {{0, ""}, {65000, "Tom & Jerry"}};
    form_ = MakeMainWindow({.engine = std::make_unique<FakeEngine>(engine)});
    engine->sink(EngineEvent::Playing, 0);
    auto* chapters = Find<QMenu>(*form_, "chapterMenu");
    QVERIFY(chapters->menuAction()->isEnabled());
    QCOMPARE(Captions(chapters), QStringList({"Kapitel 1  00:00:00", "Tom && Jerry  00:01:05"}));
    chapters->actions().at(1)->trigger();
    QCOMPARE(engine->calls.filter("SetTime"), QStringList{"SetTime(65000)"});
  }

  // A file without chapters: the keyboard goes from "Bild" up to "Tonspur", past "Kapitel".
  void keyboardPassesKapitelWithoutChapters() {
    auto engine = std::make_shared<FakeEngine::Data>();
    engine->hasPlayer = true;
    form_ = MakeMainWindow({.engine = std::make_unique<FakeEngine>(engine)});
    engine->sink(EngineEvent::Playing, 0);
    auto* menu = Find<QMenu>(*form_, "contextMenu");
    menu->popup(form_->geometry().center());
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    menu->setActiveAction(Find<QMenu>(*form_, "pictureMenu")->menuAction());
    QTest::keyClick(menu, Qt::Key_Up);
    QCOMPARE(menu->activeAction(), Find<QMenu>(*form_, "audioTrackMenu")->menuAction());
    menu->hide();
  }

  // Paused, so that the clip's own playing never takes it into the next chapter.
  void keysAndEntriesJumpToChapters() {
    StartClip("chapters.mkv");
    QTRY_VERIFY_WITH_TIMEOUT(!form_->State().Chapters().isEmpty(), kPatienceMs);
    form_->Controller().TogglePlayPause();
    QTRY_COMPARE_WITH_TIMEOUT(form_->Engine().State(), EngineState::Paused, kPatienceMs);

    QTest::keyClick(form_->windowHandle(), Qt::Key_PageDown);
    ExpectChapterStart(3000);
    QTest::keyClick(form_->windowHandle(), Qt::Key_PageDown);
    ExpectChapterStart(6000);
    QTest::keyClick(form_->windowHandle(), Qt::Key_PageUp);  // within its first 3 s: the one before
    ExpectChapterStart(3000);
    Find<QMenu>(*form_, "chapterMenu")->actions().at(2)->trigger();
    ExpectChapterStart(6000);
    Find<QMenu>(*form_, "chapterMenu")->actions().at(0)->trigger();
    ExpectChapterStart(0);
  }

  // Seen on the screen: at each later chapter's start a column lighter than the bar on either side,
  // played part or not.
  void chapterStartsAreMarkedOnTheBar() {
    StartClip("chapters.mkv");
    QTRY_VERIFY_WITH_TIMEOUT(!form_->State().Chapters().isEmpty() && form_->State().LengthMs() > 0,
                             kPatienceMs);
    auto* bar = Find<PositionBar>(*form_, "positionBar");
    const PaintWatch painting(bar);
    QTRY_VERIFY_WITH_TIMEOUT(painting.Painted(), kPatienceMs);
    const QImage shot = ScreenFacts::Pixels(bar);
    const int inner = bar->width() - 2;
    const int y = bar->height() / 2;
    for (const qint64 startMs : {3000, 6000}) {
      const int x = 1 + qRound(inner * double(startMs) / form_->State().LengthMs());
      const int mark = qGray(shot.pixel(x, y));
      const int beside = std::max(qGray(shot.pixel(x - 3, y)), qGray(shot.pixel(x + 3, y)));
      QVERIFY2(mark > beside + 40,
               qPrintable(QString("at %1 ms: %2 beside %3").arg(startMs).arg(mark).arg(beside)));
    }
  }

 private:
  void StartClip(const QString& name) {
    TestMedia::DropFiles(form_.get(), {TestMedia::Path(name)});
    QTRY_COMPARE_WITH_TIMEOUT(form_->Engine().State(), EngineState::Playing, kPatienceMs);
  }

  // The paused engine stands where the jump took it: at the chapter's start, as libVLC settles there.
  void ExpectChapterStart(qint64 startMs) {
    qint64 time = -1;
    QTRY_VERIFY2_WITH_TIMEOUT(
        (time = form_->Engine().Time()) >= startMs - ChapterJumps::kLandingMs && time < startMs + 1000,
        qPrintable(QString("engine at %1 ms, chapter at %2 ms").arg(time).arg(startMs)), kPatienceMs);
  }

  std::unique_ptr<MainWindow> form_;
};

QTEST_MAIN(ChaptersTest)
#include "ChaptersTest.moc"
