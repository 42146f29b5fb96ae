// SPDX-License-Identifier: GPL-3.0-or-later
// The playlist window: its looks, drops onto it, the double click, the pointer and "Liste".
#include <QAction>
#include <QFile>
#include <QHeaderView>
#include <QPainter>
#include <QScreen>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolTip>
#include <QTreeView>
#include <QtTest>

#include "app/MainWindow.h"
#include "menu/InfoWindow.h"
#include "playlist/PlaylistWindow.h"
#include "tests/support/PaintWatch.h"
#include "tests/support/Patience.h"
#include "tests/support/ShellLinkWriter.h"
#include "tests/support/TestMedia.h"
#include "tests/support/WindowFixture.h"
#include "widgets/AppCursor.h"
#include "widgets/FocusRing.h"
#include "widgets/FramelessChrome.h"
#include "widgets/VideoView.h"

namespace {

// Distance from the main window's top left corner to the playlist's each time "Liste" is chosen:
// with the main window at (120, 90) the playlist belongs at (170, 140).
const QPoint kListeOffset(50, 50);

// On the 0 to 255 scale of qGray the list's background is 20 and its text 170, so the soft edges
// of letters count as ink from 91 on.
constexpr int kInk = 90;  // brighter than the dark list and its header, darker than the text

bool IsInk(QRgb pixel) { return qGray(pixel) > kInk; }

// The window's pixels as the screen shows them.
QImage ScreenShotOf(QWidget* window) {
  // Window 0 stands for the whole screen, so the area has to be in global coordinates, and
  // whatever lies on top of the window is in the picture too. The callers use window coordinates
  // as pixel positions, which fits a device pixel ratio of 1.
  const QRect frame(window->mapToGlobal(QPoint(0, 0)), window->size());
  return QGuiApplication::primaryScreen()
      ->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height())
      .toImage();
}

// The leftmost and rightmost column with ink inside the area, or an empty pair.
QPair<int, int> InkColumns(const QImage& image, const QRect& area) {
  // -1 means that no ink was found; callers check for it, as two empty areas would otherwise
  // compare as equal.
  int first = -1, last = -1;
  for (int x = area.left(); x <= area.right(); ++x) {
    for (int y = area.top(); y <= area.bottom(); ++y) {
      if (!IsInk(image.pixel(x, y))) continue;
      if (first < 0) first = x;
      last = x;
      // One bright pixel settles a column. Gaps between columns don't matter: ink in columns 12,
      // 13 and 20 gives {12, 20}.
      break;
    }
  }
  return {first, last};
}

// Ink in the upper half of the cell between the columns: letters, which the dots of an ellipsis,
// sitting on the line, are not.
bool LettersBetween(const QImage& image, const QRect& cell, int left, int right) {
  // Both end columns are included, so a span from x to x + 8 looks at nine columns.
  for (int x = left; x <= right; ++x) {
    for (int y = cell.top(); y < cell.center().y(); ++y) {
      if (IsInk(image.pixel(x, y))) return true;
    }
  }
  return false;
}

// A cell of the list in the window's coordinates, within the ring of the row that has the focus.
QRect CellInWindow(QTreeView* list, int row, int column) {
  // visualRect() counts from the viewport, which starts below the header, while the screenshot
  // starts at the window's corner; hence the mapping. Each side then loses the ring's width, or
  // the focus ring would be taken for ink.
  const QRect cell = list->visualRect(list->model()->index(row, column));
  const int ring = FocusRing::kWidth;
  return QRect(list->viewport()->mapTo(list->window(), cell.topLeft()), cell.size())
      .adjusted(ring, ring, -ring, -ring);
}

// How wide the time text's ink is when nothing cuts it, drawn as the list draws it.
int WholeTimeInkWidth(QTreeView* list, const QString& text) {
  // Font and colours are those the list is checked to have, so the same soft edges pass the ink
  // threshold. Text starts at x = 10, which leaves room for ink that reaches a little left of its
  // origin.
  QImage image(400, 40, QImage::Format_RGB32);
  image.fill(QColor(20, 20, 20));
  QPainter painter(&image);
  painter.setFont(list->font());
  painter.setPen(QColor(170, 170, 170));
  painter.drawText(QRect(10, 0, 380, 40), Qt::AlignLeft | Qt::AlignVCenter, text);
  painter.end();
  const QPair<int, int> ink = InkColumns(image, image.rect());
  // This is the distance between the outer columns, one less than the number of columns: ink from
  // 12 to 91 gives 79. The caller has to form its own value in the same way.
  return ink.second - ink.first;
}

// The point is in viewport coordinates: clicks go to list->viewport(), not to the list, whose
// header would shift them.
QPoint RowCentre(QTreeView* list, int row) { return list->visualRect(list->model()->index(row, 0)).center(); }

// Through the window system, so that the view sees press, release, double click and release.
void DoubleClick(QTreeView* list, QPoint pos) {
  // The position comes in viewport coordinates and is mapped because the window handle expects the
  // window's own. The window must have been shown before, or it may have no handle yet.
  QWidget* window = list->window();
  QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {}, list->viewport()->mapTo(window, pos));
}

}  // namespace

// Each test works on a fresh main window and on the playlist window found through
// FindPlaylistWindow(). Files dropped on the main window are appended and the first of them plays;
// files dropped on the playlist are only appended. That is how the tests set up a marked row
// beside unmarked ones. Clicks and screenshots need the list laid out, so "playlistAction" and the
// wait for exposure come first.
class PlaylistWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test calls this before every test function and every data row. The window is made hidden so
  // that it already has its place when it appears; if the wait fails, the test function is
  // skipped.
  void init() {
    form_ = MakeMainWindow({.show = false});
    form_->move(120, 90);
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
  }
  void cleanup() {
    // Runs after failed tests as well. The hidden pointer belongs to the whole application and
    // outlives the window, so it is brought back separately and cannot leak into the next test.
    form_.reset();
    AppCursor::Reveal();
  }

  void looksOfTheWindow() {
    PlaylistWindow& window = *FindPlaylistWindow();
    // The playlist window exists along with the main window from the start; the action only shows
    // it.
    QVERIFY(window.isHidden());
    Find<QAction>(*form_, "playlistAction")->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.size(), QSize(674, 201));
    QCOMPARE(window.windowTitle(), QString("Liste"));
    QVERIFY(window.acceptDrops());
    const Qt::WindowFlags flags = window.windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));

    QTreeView* list = window.List();
    // List and status strip share the height without a gap: 186 + 15 = 201.
    QCOMPARE(list->geometry(), QRect(0, 0, 674, 201 - 15));
    QCOMPARE(list->palette().color(QPalette::Base), QColor(20, 20, 20));
    QCOMPARE(list->palette().color(QPalette::Text), QColor(170, 170, 170));
    QCOMPARE(list->font().pixelSize(), 19);
    QCOMPARE(list->frameShape(), QFrame::NoFrame);
    QCOMPARE(list->model()->headerData(0, Qt::Horizontal).toString(), QString("Datei"));
    QCOMPARE(list->model()->headerData(1, Qt::Horizontal).toString(), QString("Länge"));
    QCOMPARE(list->model()->headerData(2, Qt::Horizontal).toString(), QString("Ordner"));
    // "Ordner" takes what "Datei" and "Länge" leave.
    QCOMPARE(list->columnWidth(0), PlaylistWindow::kFileColumnWidth);
    QCOMPARE(list->columnWidth(0) + list->columnWidth(1) + list->columnWidth(2), list->viewport()->width());
    const QIcon markPicture = list->model()->headerData(0, Qt::Horizontal, Qt::DecorationRole).value<QIcon>();
    QVERIFY(!markPicture.isNull());

    QCOMPARE(window.StatusStrip()->geometry(), QRect(0, 201 - 15, 674, 15));
    QCOMPARE(window.StatusStrip()->palette().color(QPalette::Window), QColor(22, 22, 22));
    QCOMPARE(window.StatusStrip()->font().pixelSize(), 11);

    // QIcon::pixmap() may return a smaller picture than asked for, so the size check proves that
    // the icon really has 16 x 16 pixels.
    const QImage mark = markPicture.pixmap(16, 16).toImage();
    QCOMPARE(mark.size(), QSize(16, 16));
    QVERIFY(mark.hasAlphaChannel());
    QCOMPARE(mark.pixelColor(0, 0).alpha(), 0);
  }

  // The header is as dark as the rows, "Länge" shows its whole time text, and the captions of a
  // row with the now-playing mark and of one without start at the same place.
  void headerRowsAndLengthOnScreen() {
    const QString clip = TestMedia::Path("clip.mp4");
    TestMedia::DropFiles(form_.get(), {clip});
    // The same clip fills both rows, so the captions are the same text and only the mark could
    // move one of them. The first row is playing, the second is not.
    TestMedia::DropFiles(FindPlaylistWindow(), {clip});
    QTRY_COMPARE_WITH_TIMEOUT(FindPlaylistWindow()->Rows().rowCount(), 2, kPatienceMs);
    // The pointer leaves the area where the playlist opens, so that no hover effect gets into the
    // screenshot.
    QCursor::setPos(0, 0);
    QTreeView* list = FindPlaylistWindow()->List();
    // The watch has to exist before the window opens, or the first paint could pass unseen.
    const PaintWatch painting(list->viewport());
    Find<QAction>(*form_, "playlistAction")->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(FindPlaylistWindow()));
    QTRY_VERIFY_WITH_TIMEOUT(painting.Painted(), kPatienceMs);  // the first paint reaches the screen
    // The window opens on the playing row, selected; the captions are compared without the selection.
    const PaintWatch unselected(list->viewport());
    // A second watch is needed, since the first has already seen a paint and could not tell this
    // repaint from it.
    list->clearSelection();
    QTRY_VERIFY_WITH_TIMEOUT(unselected.Painted(), kPatienceMs);

    const QImage shot = ScreenShotOf(FindPlaylistWindow());
    const QHeaderView* header = list->header();
    const QPoint headerAt = header->mapTo(FindPlaylistWindow(), QPoint(0, 0));
    const int ordnerRight = header->sectionViewportPosition(2) + header->sectionSize(2);
    // The sample lies 8 pixels before the end of the last section at half height, away from where
    // its caption begins. The limit of 60 leaves room above the rows' 20 and stays well below the
    // text's 170.
    const QColor headerColour = shot.pixelColor(headerAt + QPoint(ordnerRight - 8, header->height() / 2));
    QVERIFY2(qGray(headerColour.rgb()) < 60, qPrintable(headerColour.name()));

    // The right ends are compared, because ink at the left of the first row may be the mark and
    // not a letter.
    const int markedEnd = InkColumns(shot, CellInWindow(list, 0, 0)).second;
    const int plainEnd = InkColumns(shot, CellInWindow(list, 1, 0)).second;
    // Without this check two cells with no ink would both give -1 and pass as aligned.
    QVERIFY(plainEnd > 0);
    QCOMPARE(plainEnd, markedEnd);

    const QPair<int, int> length = InkColumns(shot, CellInWindow(list, 1, 1));
    QVERIFY(length.first > 0);
    // The second row has never played and shows "00:00:00". One pixel of difference is allowed for
    // rounding of the text's position; a cut text would miss by more.
    QVERIFY(qAbs((length.second - length.first) - WholeTimeInkWidth(list, "00:00:00")) <= 1);
  }

  // A path longer than its column is cut in the middle, where it says least, and shows whole as the
  // cell's tooltip; a wider window gives the room to "Ordner".
  void longPathIsCutInTheMiddleAndShownWholeAsTooltip() {
    const QString path = "/Filme/Serien aus den Neunzigern in bester Qualität/Staffel 1/Akte X: Folge 2.mp4";
    PlaylistWindow& window = *FindPlaylistWindow();
    // The path goes straight into the model, so no such file has to exist and nothing starts to
    // play.
    window.Rows().Append(path);
    QTreeView* list = window.List();
    const PaintWatch painting(list->viewport());
    Find<QAction>(*form_, "playlistAction")->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY_WITH_TIMEOUT(painting.Painted(), kPatienceMs);

    const QRect cell = CellInWindow(list, 0, PlaylistModel::kFolder);
    // If the path fitted its column, nothing would be cut and the checks below would prove
    // nothing.
    QVERIFY(list->fontMetrics().horizontalAdvance(path) > cell.width());
    // The cut text still fills its cell, stays inside it, and starts and ends with letters.
    const QImage shot = ScreenShotOf(&window);
    const QPair<int, int> ink = InkColumns(shot, cell);
    QVERIFY2(ink.first >= cell.left() && ink.first < cell.left() + 12,
             qPrintable(QString::number(ink.first)));
    QVERIFY2(ink.second <= cell.right() && ink.second > cell.right() - 24,
             qPrintable(QString::number(ink.second)));
    QVERIFY(LettersBetween(shot, cell, ink.first, ink.first + 8));
    // An ellipsis at the end would leave only low dots in these last nine columns and fail here;
    // one at the start would fail the check above.
    QVERIFY(LettersBetween(shot, cell, ink.second - 8, ink.second));

    const QPoint inCell = list->visualRect(list->model()->index(0, PlaylistModel::kFolder)).center();
    // A help event carries the place twice: in the viewport's coordinates, by which the view finds
    // the cell, and in screen coordinates for the tooltip. Sending it directly avoids the wait for
    // the hover delay.
    QHelpEvent help(QEvent::ToolTip, inCell, list->viewport()->mapToGlobal(inCell));
    QCoreApplication::sendEvent(list->viewport(), &help);
    QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), kPatienceMs);
    QCOMPARE(QToolTip::text(), path);

    const int folderWidth = list->columnWidth(PlaylistModel::kFolder);
    window.resize(window.width() + 200, window.height());
    // All 200 new pixels must go to "Ordner"; the next check shows that "Datei" took none.
    QTRY_COMPARE_WITH_TIMEOUT(list->columnWidth(PlaylistModel::kFolder), folderWidth + 200, kPatienceMs);
    QCOMPARE(list->columnWidth(PlaylistModel::kFile), PlaylistWindow::kFileColumnWidth);
  }

  void enterPlaysTheSelectedRow() {
    const QString other = TestMedia::Path("short2.mp4");
    TestMedia::DropFiles(form_.get(), {TestMedia::Path("clip.mp4")});
    TestMedia::DropFiles(FindPlaylistWindow(), {other});
    Find<QAction>(*form_, "playlistAction")->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(FindPlaylistWindow()));
    QTreeView* list = FindPlaylistWindow()->List();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, RowCentre(list, 1));

    QTest::keyClick(list, Qt::Key_Return);

    PlaylistModel& rows = FindPlaylistWindow()->Rows();
    // Mark and title change while the key is handled, so they are compared at once. Cover and
    // video size follow when the engine has the new file, and are waited for.
    QCOMPARE(rows.FirstMarked(), 1);
    QCOMPARE(form_->windowTitle(), other);
    QTRY_VERIFY_WITH_TIMEOUT(Find<QWidget>(*form_, "cover")->isHidden(), kPatienceMs);
    // The size tells the files apart: short2.mp4 is 160 x 120, clip.mp4 is 320 x 240.
    QTRY_COMPARE_WITH_TIMEOUT(form_->Engine().VideoSize(), QSize(160, 120), kPatienceMs);
  }

  // However the rows were chosen before, the window opens on the row playing, current and selected,
  // and Enter plays it at once.
  void opensOnThePlayingRowForEnter() {
    TestMedia::DropFiles(form_.get(), {TestMedia::Path("clip.mp4"), TestMedia::Path("short2.mp4")});
    PlaylistWindow& window = *FindPlaylistWindow();
    QTRY_COMPARE_WITH_TIMEOUT(window.Rows().FirstMarked(), 0, kPatienceMs);
    QTRY_COMPARE_WITH_TIMEOUT(window.Rows().rowCount(), 2, kPatienceMs);
    // The other row is selected while the window is still hidden, so opening has to replace that
    // choice.
    window.SelectRow(1);
    Find<QAction>(*form_, "playlistAction")->trigger();
    // Exposed is not enough here: the key below goes to the window handle and reaches the list
    // only if the window is active and the list has the focus.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTRY_VERIFY_WITH_TIMEOUT(window.List()->hasFocus(), kPatienceMs);
    QCOMPARE(window.List()->currentIndex().row(), 0);
    QCOMPARE(window.SelectedRow(), 0);
    QSignalSpy activated(&window, &PlaylistWindow::RowActivated);

    QTest::keyClick(window.windowHandle(), Qt::Key_Return);

    QCOMPARE(activated.count(), 1);
    QCOMPARE(activated.first().first().toInt(), 0);
  }

  // Esc, through the window system, closes the playlist and the info window.
  void escClosesTheWindow_data() {
    QTest::addColumn<QString>("item");
    QTest::newRow("Liste") << "playlistAction";
    QTest::newRow("info...") << "infoAction";
  }
  void escClosesTheWindow() {
    QFETCH(QString, item);
    Find<QAction>(*form_, qPrintable(item))->trigger();
    // The cast gives both branches of the conditional the common type QWidget*.
    QWidget* window =
        item == "playlistAction" ? static_cast<QWidget*>(FindPlaylistWindow()) : FindInfoWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));

    QTest::keyClick(window->windowHandle(), Qt::Key_Escape);

    QTRY_VERIFY_WITH_TIMEOUT(window->isHidden(), kPatienceMs);
  }

  // The playing row goes, the file plays on, and the row that followed it plays next. The playing
  // file lasts a minute, so it cannot end while the rows go, however slowly; then it is sent near its end.
  void deletingThePlayingRowKeepsPlaybackAndItsFollower() {
    const QStringList files = {TestMedia::Path("short1.mp4"), TestMedia::Path("short2.mp4"),
                               TestMedia::Path("long.mp4"), TestMedia::Path("clip.mp4")};
    // With the loop off, the end of the playing file leads on to the next row, which the last
    // checks rely on.
    Find<QAction>(*form_, "loopAction")->setChecked(false);
    TestMedia::DropFiles(FindPlaylistWindow(), {files[0], files[1]});
    // The order of the drops makes the rows short1, short2, long, clip, with long.mp4 playing in
    // row 2 and clip.mp4 as its follower in row 3.
    TestMedia::DropFiles(form_.get(), {files[2]});
    TestMedia::DropFiles(FindPlaylistWindow(), {files[3]});
    Find<QAction>(*form_, "playlistAction")->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(FindPlaylistWindow()));
    QTreeView* list = FindPlaylistWindow()->List();
    PlaylistModel& rows = FindPlaylistWindow()->Rows();
    QCOMPARE(rows.FirstMarked(), 2);

    // The follower's row moves with each removal. Without row 2 the list is short1, short2, clip
    // and the follower is row 2; without row 0 it is short2, clip and the follower is row 1. A
    // position not adjusted for the second removal would point past the end.
    for (int row : {2, 0}) {  // the playing row, then one above the row that follows it
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, RowCentre(list, row));
      QTest::keyClick(list, Qt::Key_Delete);
    }

    QCOMPARE(rows.Count(), 2);
    QCOMPARE(rows.Path(0), files[1]);
    QCOMPARE(rows.Path(1), files[3]);
    // No row is marked any more, yet title and player still hold the deleted row's file. The main
    // window's state must agree with the model on both the current row and the count.
    QCOMPARE(rows.FirstMarked(), -1);
    QCOMPARE(form_->State().CurrentRow(), -1);
    QCOMPARE(form_->State().RowCount(), 2);
    QVERIFY(form_->Engine().HasPlayer());
    QCOMPARE(form_->windowTitle(), files[2]);
    QTRY_COMPARE_WITH_TIMEOUT(form_->Engine().State(), EngineState::Playing, kPatienceMs);
    // 97 percent of a minute leaves about two seconds to play. The wait for Playing comes first,
    // so that the jump meets a running file.
    form_->Engine().SetPositionPercent(97);
    QTRY_COMPARE_WITH_TIMEOUT(form_->windowTitle(), files[3], kPatienceMs);
    QCOMPARE(rows.FirstMarked(), 1);
    QCOMPARE(form_->State().CurrentRow(), 1);
  }

  void dropListsEveryFileAndPlaysNone() {
    QTemporaryDir folder;
    const QString target = folder.filePath("Ziel.mp4");
    QVERIFY(QFile::copy(TestMedia::Path("short2.mp4"), target));
    // The odd case of the ending checks that a link is recognised however its ending is written.
    const QString link = folder.filePath("Verknüpfung.LnK");
    // Only the relative path leads to the copy beside the link; the expected row is that copy,
    // neither the link itself nor the C: path.
    ShellLinkWriter::Write(link, "C:\\Filme\\Ziel.mp4", ".\\Ziel.mp4");
    const QString playing = TestMedia::Path("clip.mp4");
    const QString short1 = TestMedia::Path("short1.mp4");
    TestMedia::DropFiles(form_.get(), {playing});
    QTRY_COMPARE_WITH_TIMEOUT(form_->Engine().State(), EngineState::Playing, kPatienceMs);

    // The same file comes twice with the link in between: duplicates stay, and the rows keep the
    // order of the drop.
    TestMedia::DropFiles(FindPlaylistWindow(), {short1, link, short1});

    PlaylistModel& rows = FindPlaylistWindow()->Rows();
    const QStringList paths = {playing, short1, target, short1};
    const QStringList captions = {"clip.mp4", "short1.mp4", "Ziel.mp4", "short1.mp4"};
    QCOMPARE(rows.Count(), paths.size());
    // Row 0 is the playing file, whose mark and length differ from those of rows that were only
    // added; its mark is checked after the loop.
    for (int row = 1; row < rows.Count(); ++row) {
      QCOMPARE(rows.Path(row), paths[row]);
      QCOMPARE(rows.Caption(row), captions[row]);
      QCOMPARE(rows.Length(row), QString("00:00:00"));
      QVERIFY(!rows.IsNowPlaying(row));
    }
    QCOMPARE(rows.FirstMarked(), 0);
    QCOMPARE(FindPlaylistWindow()->SelectedRow(), -1);
    QCOMPARE(form_->windowTitle(), playing);
    QCOMPARE(form_->Engine().State(), EngineState::Playing);
    QCOMPARE(form_->Engine().VideoSize(), QSize(320, 240));
    QVERIFY(FindPlaylistWindow()->isHidden());
  }

  void doubleClickStartsTheRow_data() {
    QTest::addColumn<bool>("fullScreen");
    QTest::newRow("normal window") << false;
    QTest::newRow("full screen") << true;
  }

  void doubleClickStartsTheRow() {
    QFETCH(bool, fullScreen);
    const QString clip = TestMedia::Path("clip.mp4");
    const QString other = TestMedia::Path("short2.mp4");
    TestMedia::DropFiles(form_.get(), {clip});
    TestMedia::DropFiles(FindPlaylistWindow(), {other});
    QTRY_COMPARE_WITH_TIMEOUT(form_->Engine().VideoSize(), QSize(320, 240), kPatienceMs);
    // The bars are off before the double click, so the checks below can tell whether starting a
    // row brings them back.
    Find<QAction>(*form_, "barsAction")->trigger();  // bars off
    if (fullScreen) form_->findChild<FramelessChrome*>()->EnterFullScreen();
    // The window system may change the window's state later than asked, so the test waits until it
    // is reached.
    QTRY_COMPARE_WITH_TIMEOUT(form_->IsFullScreen(), fullScreen, kPatienceMs);
    Find<QAction>(*form_, "playlistAction")->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(FindPlaylistWindow()));
    QTreeView* list = FindPlaylistWindow()->List();

    DoubleClick(list, RowCentre(list, 1));

    PlaylistModel& rows = FindPlaylistWindow()->Rows();
    QCOMPARE(rows.Count(), 2);
    QVERIFY(!rows.IsNowPlaying(0));
    QVERIFY(rows.IsNowPlaying(1));
    QCOMPARE(form_->windowTitle(), other);
    QTRY_VERIFY_WITH_TIMEOUT(Find<QWidget>(*form_, "cover")->isHidden(), kPatienceMs);
    // Starting a row brings the bars back in a normal window and leaves them off in full screen;
    // the action's check mark has to agree. isVisibleTo() asks about the bar itself, whether or
    // not the main window is on screen.
    QCOMPARE(Find<QWidget>(*form_, "bottomBar")->isVisibleTo(form_.get()), !fullScreen);
    QCOMPARE(Find<QWidget>(*form_, "topBar")->isVisibleTo(form_.get()), !fullScreen);
    QCOMPARE(Find<QAction>(*form_, "barsAction")->isChecked(), !fullScreen);
    QTRY_COMPARE_WITH_TIMEOUT(form_->Engine().VideoSize(), QSize(160, 120), kPatienceMs);
    QTRY_COMPARE_WITH_TIMEOUT(form_->Engine().State(), EngineState::Playing, kPatienceMs);
  }

  void doubleClickBelowTheRowsDoesNothing() {
    TestMedia::DropFiles(FindPlaylistWindow(), {TestMedia::Path("short1.mp4")});
    Find<QAction>(*form_, "playlistAction")->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(FindPlaylistWindow()));
    QTreeView* list = FindPlaylistWindow()->List();
    // A row is selected first, so that a double click acting on the selected row instead of the
    // one under the pointer would be noticed.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, RowCentre(list, 0));
    QCOMPARE(FindPlaylistWindow()->SelectedRow(), 0);

    // Five pixels above the viewport's bottom edge there is no row, as the list holds just one.
    DoubleClick(list, QPoint(20, list->viewport()->height() - 5));

    QCOMPARE(FindPlaylistWindow()->Rows().FirstMarked(), -1);
    QCOMPARE(form_->windowTitle(), QString("Kinorama"));
    QVERIFY(!form_->Engine().HasPlayer());
  }

  void pointerOverTheListComesBack() {
    Find<QAction>(*form_, "playlistAction")->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(FindPlaylistWindow()));
    AppCursor::Hide();
    QVERIFY(AppCursor::IsHidden());
    QWidget* viewport = FindPlaylistWindow()->List()->viewport();
    QTest::mouseMove(viewport, QPoint(30, 30));
    // The second move goes to another point, so the list sees real movement even if the first one
    // only brings the pointer in.
    QTest::mouseMove(viewport, QPoint(40, 35));
    QTRY_VERIFY_WITH_TIMEOUT(!AppCursor::IsHidden(), kPatienceMs);
  }

  // The window manager's close goes through the same close event.
  void closingTheMainWindowWithTheListOpenEndsTheProgram() {
    Find<QAction>(*form_, "playlistAction")->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(FindPlaylistWindow()));
    // The signal must come exactly once and during close() itself, as the count is read without
    // waiting.
    QSignalSpy terminate(form_.get(), &MainWindow::TerminateRequested);
    QVERIFY(form_->close());
    QCOMPARE(terminate.count(), 1);
  }

  void listePlacesTheWindowBesideTheMainWindowEachTime() {
    PlaylistWindow& window = *FindPlaylistWindow();
    Find<QAction>(*form_, "playlistAction")->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_COMPARE_WITH_TIMEOUT(window.pos(), form_->pos() + kListeOffset, kPatienceMs);

    window.resize(500, 300);
    window.move(600, 500);
    // The move has to be finished before the action is triggered again, or it could arrive late
    // and undo the new placement.
    QTRY_COMPARE_WITH_TIMEOUT(window.pos(), QPoint(600, 500), kPatienceMs);
    form_->move(200, 140);
    QTRY_COMPARE_WITH_TIMEOUT(form_->pos(), QPoint(200, 140), kPatienceMs);
    // The window is still open here: the action puts it back beside the main window, now at (250,
    // 190), and leaves its size alone.
    Find<QAction>(*form_, "playlistAction")->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(window.pos(), form_->pos() + kListeOffset, kPatienceMs);
    QCOMPARE(window.size(), QSize(500, 300));

    TestMedia::DropFiles(&window, {TestMedia::Path("short1.mp4")});
    window.close();
    QVERIFY(window.isHidden());
    // Closing only hides the window; its rows stay.
    QCOMPARE(window.Rows().Count(), 1);
    // Moved while hidden, the window must still open beside the main window and not at this place.
    window.move(600, 500);
    Find<QAction>(*form_, "playlistAction")->trigger();
    QVERIFY(window.isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(window.pos(), form_->pos() + kListeOffset, kPatienceMs);
  }

 private:
  // Owned by the test object: filled by init(), emptied by cleanup(), so no window lives on into
  // the next test.
  std::unique_ptr<MainWindow> form_;
};

QTEST_MAIN(PlaylistWindowTest)
#include "PlaylistWindowTest.moc"
