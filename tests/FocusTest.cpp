// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard's focus as a person sees it, read back from the X server: Tab through the bars marks
// each control in turn, and the playlist's focused row stands out from the dark rows.
#include <QItemSelectionModel>
#include <QTreeView>
#include <QtTest>

#include "app/MainWindow.h"
#include "playlist/PlaylistWindow.h"
#include "tests/support/FakeEngine.h"
#include "tests/support/PaintWatch.h"
#include "tests/support/Patience.h"
#include "tests/support/ScreenFacts.h"
#include "tests/support/TestMedia.h"
#include "tests/support/WindowFixture.h"

namespace {

// What a person tells apart at a glance, as for any mark that is not text.
constexpr double kVisible = 3.0;
// How far around a control its focus mark may reach.
constexpr int kMarkReach = 4;

// The strongest contrast between the two shots of the same place, over the area but not the part left out.
double StrongestChange(const QImage& before, const QImage& after, const QRect& area,
                       const QRect& leftOut = {}) {
  double strongest = 1;
  const QRect inside = area & before.rect();
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    for (int x = inside.left(); x <= inside.right(); ++x) {
      if (!leftOut.contains(x, y) && before.pixel(x, y) != after.pixel(x, y))
        strongest = std::max(strongest, ScreenFacts::ContrastRatio(before.pixel(x, y), after.pixel(x, y)));
    }
  }
  return strongest;
}

int ChangedPixelsOutside(const QImage& before, const QImage& after, const QRect& area) {
  int changed = 0;
  for (int y = 0; y < before.height(); ++y)
    for (int x = 0; x < before.width(); ++x)
      changed += !area.contains(x, y) && before.pixel(x, y) != after.pixel(x, y);
  return changed;
}

QRect InWindow(const QWidget* control) {
  return QRect(control->mapTo(control->window(), QPoint()), control->size());
}

// The window's pixels on screen once the widgets have painted all they were asked to.
QImage PixelsAfterPainting(const QList<QWidget*>& widgets) {
  std::vector<std::unique_ptr<PaintWatch>> watches;
  for (QWidget* widget : widgets) {
    watches.push_back(std::make_unique<PaintWatch>(widget));
    widget->update();
  }
  const auto painted = [&watches] {
    return std::all_of(watches.cbegin(), watches.cend(), [](const auto& watch) { return watch->Painted(); });
  };
  if (!QTest::qWaitFor(painted, kPatienceMs)) return {};
  return ScreenFacts::Pixels(widgets.first()->window());
}

}  // namespace

class FocusTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    form_ = MakeMainWindow({.engine = std::make_unique<FakeEngine>(std::make_shared<FakeEngine::Data>())});
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    QTRY_VERIFY_WITH_TIMEOUT(!Find<QTimer>(*form_, "placementTimer")->isActive(), kPatienceMs);
  }
  void cleanup() { form_.reset(); }

  // Nothing is marked before the keyboard is used; then each control that Tab reaches is ringed by a
  // mark of 3:1 against the bar, and nothing else on the window changes.
  void tabMarksEveryBarControl() {
    const QImage unmarked =
        PixelsAfterPainting({Find<QWidget>(*form_, "topBar"), Find<QWidget>(*form_, "cover"),
                             Find<QWidget>(*form_, "bottomBar")});
    QVERIFY(!unmarked.isNull());
    QStringList reached;
    for (int press = 0; press < 12; ++press) {
      QTest::keyClick(form_->windowHandle(), Qt::Key_Tab);
      QWidget* focused = QApplication::focusWidget();
      QVERIFY(focused);
      if (reached.contains(focused->objectName())) break;
      reached << focused->objectName();
      const QRect control = InWindow(focused);
      const QRect reach = control.adjusted(-kMarkReach, -kMarkReach, kMarkReach, kMarkReach);
      QImage marked;
      QTRY_VERIFY2_WITH_TIMEOUT(
          StrongestChange(unmarked, marked = ScreenFacts::Pixels(form_.get()), reach, control) >= kVisible,
          qPrintable(focused->objectName()), kPatienceMs);
      QCOMPARE(ChangedPixelsOutside(unmarked, marked, reach), 0);
    }
    for (const char* name : {"minimiseButton", "closeButton", "playButton", "pauseButton", "volumeSlider"})
      QVERIFY2(reached.contains(name), qPrintable(reached.join(", ")));
  }

  // The row with the focus, neither selected nor playing, is marked as plainly as a selection.
  void focusedRowOfThePlaylistStandsOut() {
    form_->Controller().AppendFiles(
        {TestMedia::Path("clip.mp4"), TestMedia::Path("short1.mp4"), TestMedia::Path("short2.mp4")});
    PlaylistWindow& window = *FindPlaylistWindow();
    QTRY_COMPARE_WITH_TIMEOUT(window.Rows().rowCount(), 3, kPatienceMs);
    Find<QAction>(*form_, "playlistAction")->trigger();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTreeView* list = window.List();
    QTRY_VERIFY_WITH_TIMEOUT(list->hasFocus(), kPatienceMs);
    QItemSelectionModel* selection = list->selectionModel();
    selection->clearSelection();
    selection->setCurrentIndex(window.Rows().index(0, 0), QItemSelectionModel::NoUpdate);
    const QRect row = list->visualRect(window.Rows().index(1, 0))
                          .united(list->visualRect(window.Rows().index(1, 2)))
                          .translated(list->viewport()->mapTo(&window, QPoint()));
    const QImage unfocused = PixelsAfterPainting({list->viewport()});
    QVERIFY(!unfocused.isNull());

    selection->setCurrentIndex(window.Rows().index(1, 0), QItemSelectionModel::NoUpdate);

    QVERIFY(!selection->isRowSelected(1));
    QTRY_VERIFY_WITH_TIMEOUT(StrongestChange(unfocused, ScreenFacts::Pixels(&window), row) >= kVisible,
                             kPatienceMs);
  }

 private:
  std::unique_ptr<MainWindow> form_;
};

QTEST_MAIN(FocusTest)
#include "FocusTest.moc"
