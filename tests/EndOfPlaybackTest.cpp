// What happens when a file ends: the next row, looping, and the after-playback menu items.
#include <QAction>
#include <QMenu>
#include <QScrollBar>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

#include "app/TForm1.h"
#include "app/TPanel.h"
#include "playback/TPasLibVlcPlayer.h"
#include "playlist/TForm2.h"
#include "tests/support/FakeEngine.h"
#include "tests/support/TestMedia.h"

namespace {

constexpr int kNextFileTimeoutMs = 5000;

// Nothing here may touch the machine; an action that runs anyway shows up in the list.
class RecordingPowerActions final : public PowerActions {
 public:
  explicit RecordingPowerActions(QStringList* calls) : calls_(calls) {}
  void Hibernate() override { calls_->append("Hibernate"); }
  void PowerOff() override { calls_->append("PowerOff"); }

 private:
  QStringList* calls_;
};

QString RowPath(int row) { return QString("/media/film%1.mp4").arg(row); }

bool SubmenusDisabled(TForm1& form) {
  return !form.MenuUntertitel->menuAction()->isEnabled() && !form.MenuAudioSpur->menuAction()->isEnabled();
}

}  // namespace

class EndOfPlaybackTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { form_.reset(); }

  // Three one-second clips run through the list with the real engine.
  void playlistRunsThroughLoopsAndStops() {
    ShowForm(nullptr);
    PlaylistRows& rows = form_->Form2->Rows();
    const QStringList clips = {TestMedia::Path("short1.mp4"), TestMedia::Path("short2.mp4"),
                               TestMedia::Path("short3.mp4")};
    TestMedia::DropFiles(form_->Form2.get(), clips);
    QCOMPARE(rows.Count(), 3);
    QCOMPARE(rows.FirstMarked(), -1);
    QVERIFY(!form_->Engine().HasPlayer());

    form_->MenuItem2->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(form_->Form2.get()));
    QTreeWidget* list = form_->Form2->ListView1;
    // Through the window system, so that the view sees press, release, double click and release.
    const QPoint row0 =
        list->viewport()->mapTo(list->window(), list->visualItemRect(list->topLevelItem(0)).center());
    QTest::mouseDClick(list->window()->windowHandle(), Qt::LeftButton, {}, row0);
    QCOMPARE(rows.FirstMarked(), 0);
    QCOMPARE(form_->windowTitle(), clips[0]);
    QTRY_COMPARE_WITH_TIMEOUT(form_->Engine().State(), EngineState::Playing, kNextFileTimeoutMs);

    for (int row : {1, 2}) {
      QTRY_COMPARE_WITH_TIMEOUT(rows.FirstMarked(), row, kNextFileTimeoutMs);
      QCOMPARE(rows.Selected(), row);
      QCOMPARE(form_->windowTitle(), clips[row]);
      QVERIFY(form_->PanelCover->isHidden());
      QTRY_COMPARE_WITH_TIMEOUT(form_->Engine().State(), EngineState::Playing, kNextFileTimeoutMs);
    }

    QTRY_COMPARE_WITH_TIMEOUT(rows.FirstMarked(), 0, kNextFileTimeoutMs);
    QCOMPARE(rows.Selected(), 2);
    QCOMPARE(form_->windowTitle(), clips[0]);
    form_->MenuLoop->trigger();
    QVERIFY(!form_->MenuLoop->isChecked());

    QTRY_COMPARE_WITH_TIMEOUT(rows.FirstMarked(), 2, 2 * kNextFileTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(rows.FirstMarked(), -1, kNextFileTimeoutMs);
    QVERIFY(form_->PanelCover->isVisible());
    QVERIFY(SubmenusDisabled(*form_));
    QTest::qWait(1500);
    QCOMPARE(rows.FirstMarked(), -1);
    QVERIFY(form_->Engine().State() != EngineState::Playing);
    QVERIFY(powerCalls_.isEmpty());
  }

  void endOfMedia_data() {
    QTest::addColumn<int>("rowCount");
    QTest::addColumn<int>("markedRow");  // -1: none
    QTest::addColumn<int>("selectedRow");
    QTest::addColumn<bool>("loop");
    QTest::addColumn<int>("startedRow");  // -1: nothing starts
    QTest::addColumn<int>("selectedAfter");
    QTest::newRow("first of three") << 3 << 0 << -1 << true << 1 << 1;
    QTest::newRow("middle row, selection moves") << 3 << 1 << 0 << false << 2 << 2;
    QTest::newRow("last row, looping") << 3 << 2 << 1 << true << 0 << 1;
    QTest::newRow("single row, looping") << 1 << 0 << -1 << true << 0 << -1;
    QTest::newRow("last row, no looping") << 3 << 2 << 2 << false << -1 << 2;
    QTest::newRow("no mark, looping") << 2 << -1 << -1 << true << 0 << -1;
    QTest::newRow("no mark, no looping") << 2 << -1 << -1 << false << -1 << -1;
    QTest::newRow("empty list, looping") << 0 << -1 << -1 << true << -1 << -1;
  }

  // The engine's end event on demand, many times over: the fake engine stands in for libVLC.
  void endOfMedia() {
    QFETCH(int, rowCount);
    QFETCH(int, markedRow);
    QFETCH(int, selectedRow);
    QFETCH(bool, loop);
    QFETCH(int, startedRow);
    QFETCH(int, selectedAfter);
    auto engine = std::make_shared<FakeEngine::Data>();
    ShowForm(engine);
    PlaylistRows& rows = form_->Form2->Rows();
    for (int row = 0; row < rowCount; ++row) rows.Append(RowPath(row), PlaylistRows::kNoImage);
    if (markedRow >= 0) rows.SetImageIndex(markedRow, PlaylistRows::kNowPlaying);
    if (selectedRow >= 0) rows.Select(selectedRow);
    if (form_->MenuLoop->isChecked() != loop) form_->MenuLoop->trigger();
    form_->MenuUntertitel->menuAction()->setEnabled(true);
    form_->MenuAudioSpur->menuAction()->setEnabled(true);
    form_->PanelCover->hide();
    QSignalSpy quit(form_.get(), &TForm1::TerminateRequested);

    EndOfMedia(*engine);

    QCOMPARE(rows.FirstMarked(), startedRow);
    for (int row = startedRow + 1; row < rowCount; ++row)
      QCOMPARE(rows.ImageIndex(row), PlaylistRows::kNoImage);
    QCOMPARE(rows.Selected(), selectedAfter);
    const QStringList expectedCalls =
        startedRow < 0 ? QStringList() : QStringList{QString("Play(%1)").arg(RowPath(startedRow))};
    QCOMPARE(engine->calls, expectedCalls);
    QCOMPARE(form_->windowTitle(), startedRow < 0 ? QString("Kinorama") : RowPath(startedRow));
    QCOMPARE(form_->PanelCover->isHidden(), startedRow >= 0);
    QVERIFY(SubmenusDisabled(*form_));
    QVERIFY(!form_->Timer1->isActive());
    QVERIFY(form_->Form2->isHidden());
    QVERIFY(quit.isEmpty());
    QVERIFY(powerCalls_.isEmpty());
  }

  void nextRowDoesNotScrollTheList() {
    auto engine = std::make_shared<FakeEngine::Data>();
    ShowForm(engine);
    PlaylistRows& rows = form_->Form2->Rows();
    for (int row = 0; row < 60; ++row) rows.Append(RowPath(row), PlaylistRows::kNoImage);
    rows.SetImageIndex(40, PlaylistRows::kNowPlaying);
    form_->MenuItem2->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(form_->Form2.get()));
    QScrollBar* scroll = form_->Form2->ListView1->verticalScrollBar();
    QVERIFY(scroll->maximum() > 0);
    QCOMPARE(scroll->value(), 0);

    EndOfMedia(*engine);

    QCOMPARE(rows.Selected(), 41);
    QCOMPARE(scroll->value(), 0);
  }

  void afterPlaybackItemsAreExclusive_data() {
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("checkedAfter");  // "" = none
    QTest::newRow("Beenden") << QStringList{"Programm Beenden"} << "Programm Beenden";
    QTest::newRow("Beenden twice") << QStringList{"Programm Beenden", "Programm Beenden"} << "";
    QTest::newRow("Standby") << QStringList{"PC Standby-Modus"} << "PC Standby-Modus";
    QTest::newRow("Standby twice") << QStringList{"PC Standby-Modus", "PC Standby-Modus"} << "";
    QTest::newRow("Beenden, then Runterfahren")
        << QStringList{"Programm Beenden", "PC Runterfahren"} << "PC Runterfahren";
    QTest::newRow("Runterfahren twice after Beenden")
        << QStringList{"Programm Beenden", "PC Runterfahren", "PC Runterfahren"} << "";
    QTest::newRow("Runterfahren, then Standby")
        << QStringList{"PC Runterfahren", "PC Standby-Modus"} << "PC Standby-Modus";
    QTest::newRow("Standby, then Beenden")
        << QStringList{"PC Standby-Modus", "Programm Beenden"} << "Programm Beenden";
  }

  void afterPlaybackItemsAreExclusive() {
    QFETCH(QStringList, clicks);
    QFETCH(QString, checkedAfter);
    ShowForm(std::make_shared<FakeEngine::Data>());
    for (const QString& caption : clicks) Item(caption)->trigger();
    for (QAction* item : form_->MenuItem3->actions()) {
      if (!item->isSeparator()) QCOMPARE(item->isChecked(), item->text() == checkedAfter);
    }
    QVERIFY(form_->MenuLoop->isChecked());
  }

  void loopFlipsPerClick() {
    ShowForm(std::make_shared<FakeEngine::Data>());
    for (bool expected : {false, true, false}) {
      form_->MenuLoop->trigger();
      QCOMPARE(form_->MenuLoop->isChecked(), expected);
    }
  }

 private:
  void ShowForm(std::shared_ptr<FakeEngine::Data> engine) {
    powerCalls_.clear();
    TForm1::Setup setup{.power = std::make_unique<RecordingPowerActions>(&powerCalls_),
                        .arguments = QStringList()};
    if (engine) setup.engine = std::make_unique<FakeEngine>(engine);
    form_ = std::make_unique<TForm1>(std::move(setup));
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
  }

  // The event takes the engine's own road: queued to the player, then to the handler.
  void EndOfMedia(FakeEngine::Data& engine) {
    QSignalSpy ended(form_->PasLibVlcPlayer1, &TPasLibVlcPlayer::MediaPlayerEndReached);
    engine.sink(EngineEvent::EndReached, 0);
    QVERIFY(ended.wait(2000));
  }

  QAction* Item(const QString& caption) {
    for (QAction* item : form_->MenuItem3->actions()) {
      if (item->text() == caption) return item;
    }
    return nullptr;
  }

  QStringList powerCalls_;
  std::unique_ptr<TForm1> form_;
};

QTEST_MAIN(EndOfPlaybackTest)
#include "EndOfPlaybackTest.moc"
