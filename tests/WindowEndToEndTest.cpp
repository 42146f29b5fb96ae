// SPDX-License-Identifier: GPL-3.0-or-later
// The built program under a real X server and window manager, driven like a person with xdotool:
// Space pauses and resumes a playing clip, a double click on the video enters and leaves full screen,
// the window manager's close ends the program, a file named like a Qt option plays, PgDn goes to the
// next chapter, a crop taken back at once is gone.
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>
#include <utility>

#include "support/TestMedia.h"
#include "tests/support/Patience.h"
#include "tests/support/PrivateBus.h"
#include "tests/support/ScreenFacts.h"

namespace {

constexpr double kRatioTolerance = 0.04;

QByteArray Run(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  process.waitForFinished(kPatienceMs);
  return process.readAllStandardOutput();
}

QByteArray Xdotool(const QStringList& arguments) { return Run("xdotool", arguments); }

QByteArray Playerctl(const QStringList& arguments) {
  return Run("playerctl", QStringList{"--player=kinorama"} + arguments).trimmed();
}

}  // namespace

class WindowEndToEndTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) QSKIP("needs an X server with a window manager");
  }

  void init() { Launch({TestMedia::Path("long.mp4")}); }
  void cleanup() {
    program_.kill();
    program_.waitForFinished();
  }

  void spacePausesAndResumes() {
    const QByteArray blank = TimeLabel();
    // The file started, the label shows its time
    QTRY_VERIFY_WITH_TIMEOUT(TimeLabel() != blank, kPatienceMs);
    const int readingsPerSecond = ReadingsBetweenLabelChanges();  // and the time goes on
    QVERIFY(readingsPerSecond > 0);

    Xdotool({"key", "space"});
    // Paused, the label holds still for as many readings as two seconds of playing took.
    const QByteArray paused = SettledTimeLabel(2 * readingsPerSecond);
    QVERIFY2(!paused.isEmpty(), "the time label never held still");

    Xdotool({"key", "space"});
    QTRY_VERIFY_WITH_TIMEOUT(TimeLabel() != paused, kPatienceMs);
  }

  void doubleClickOnTheVideoTogglesFullScreen() {
    const QRect normal = Geometry();
    QCOMPARE(normal.size(), QSize(640, 415));
    const QPoint video = normal.topLeft() + QPoint(320, 150);
    DoubleClick(video);
    QTRY_COMPARE_WITH_TIMEOUT(Geometry().size(), QSize(1600, 1000), kPatienceMs);
    DoubleClick(video);
    QTRY_COMPARE_WITH_TIMEOUT(Geometry(), normal, kPatienceMs);
  }

  // The window manager's close (Alt+F4 under openbox) ends the program, not only the main window.
  void closingTheMainWindowWithTheListOpenEndsTheProgram() {
    OpenContextMenuAt(Geometry().topLeft() + QPoint(320, 150));
    Xdotool({"key", "--delay", "100", "Down", "Down", "Down", "Return"});  // "Menü", "Vollbild", then "Liste"
    QTRY_VERIFY_WITH_TIMEOUT(!Xdotool({"search", "--onlyvisible", "--name", "^Liste$"}).isEmpty(),
                             kPatienceMs);
    Xdotool({"windowactivate", "--sync", window_, "key", "alt+F4"});
    QVERIFY(program_.waitForFinished(kPatienceMs));
  }

  // Qt must neither take the file for its option "-reverse" nor turn the layout right to left.
  void fileNamedLikeAQtOptionPlays() {
    QTemporaryDir folder;
    QVERIFY(QFile::copy(TestMedia::Path("clip.mp4"), folder.filePath("-reverse")));
    cleanup();
    Launch({"-reverse"}, folder.path());
    QTRY_COMPARE_WITH_TIMEOUT(Xdotool({"getwindowname", window_}).trimmed(), QByteArray("-reverse"),
                              kPatienceMs);
    const QPoint press = Geometry().topLeft() + QPoint(320, 150);
    const QRect menu = OpenContextMenuAt(press);
    QVERIFY2(menu.left() >= press.x(), "the context menu opens to the left of the pointer");
  }

  // Asked where it stands through MPRIS, as the desktop would; paused, so that the clip's own playing
  // never takes it into the next chapter. libVLC settles the jump 10 ms before the chapter's start.
  void pageDownLandsInTheSecondChapter() {
    QVERIFY(!bus_.Address().isEmpty());
    cleanup();
    const QByteArray sessionBus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("DBUS_SESSION_BUS_ADDRESS", bus_.Address().toUtf8());
    const auto restoreBus = qScopeGuard([&] {
      sessionBus.isEmpty() ? qunsetenv("DBUS_SESSION_BUS_ADDRESS")
                           : qputenv("DBUS_SESSION_BUS_ADDRESS", sessionBus);
    });
    Launch({TestMedia::Path("chapters.mkv")});
    QTRY_COMPARE_WITH_TIMEOUT(Playerctl({"status"}), QByteArray("Playing"), kPatienceMs);
    Xdotool({"key", "space"});
    QTRY_COMPARE_WITH_TIMEOUT(Playerctl({"status"}), QByteArray("Paused"), kPatienceMs);
    Xdotool({"key", "Home"});  // however far a slow start has played
    QTRY_VERIFY_WITH_TIMEOUT(Playerctl({"position"}).toDouble() < 3, kPatienceMs);
    Xdotool({"key", "Next"});
    double seconds = 0;
    QTRY_VERIFY2_WITH_TIMEOUT((seconds = Playerctl({"position"}).toDouble()) >= 2.9 && seconds < 6,
                              qPrintable(QString("at %1 s").arg(seconds)), kPatienceMs);
  }

  // C pressed again before the engine has drawn the crop chosen: the crop chosen last is the one seen,
  // none too. Keys sent as a person types them, the picture read from the screen, several rounds.
  void aCropTakenBackAtOnceIsGone() {
    cleanup();
    Launch({TestMedia::Path("white.mp4")});
    QTRY_VERIFY_WITH_TIMEOUT(qAbs(LitRatio() - 4.0 / 3) < kRatioTolerance, kPatienceMs);
    for (int round = 0; round < 3; ++round) {
      Xdotool({"key", "c"});
      QTRY_VERIFY_WITH_TIMEOUT(qAbs(LitRatio() - 16.0 / 9) < kRatioTolerance, kPatienceMs);
      Xdotool({"key", "c", "c"});  // 2,35:1, then none
      QTRY_VERIFY2_WITH_TIMEOUT(qAbs(LitRatio() - 4.0 / 3) < kRatioTolerance,
                                qPrintable(QString("round %1: %2").arg(round).arg(LitRatio())), kPatienceMs);
    }
  }

  // The window manager takes the move over; the first step only starts it.
  void dragOnTheTopBarMovesTheWindow() {
    const QRect before = Geometry();
    const QPoint bar = before.topLeft() + QPoint(300, 10);
    Xdotool({"mousemove", "--sync", QString::number(bar.x()), QString::number(bar.y())});
    Xdotool({"mousedown", "1"});
    for (int step = 0; step < 10; ++step) Xdotool({"mousemove_relative", "--sync", "--", "10", "5"});
    Xdotool({"mouseup", "1"});
    QPoint moved;
    const auto movedAlong = [&] {
      moved = Geometry().topLeft() - before.topLeft();
      return moved.x() >= 60 && moved.x() <= 100 && moved.y() >= 30 && moved.y() <= 50;
    };
    // The window manager follows the pointer in its own time.
    QVERIFY2(QTest::qWaitFor(movedAlong, kPatienceMs),
             qPrintable(QString("moved by %1,%2").arg(moved.x()).arg(moved.y())));
    QCOMPARE(Geometry().size(), before.size());
  }

  // The press on the video goes to its own native window; the window manager still moves the window
  // by the pointer's way from the press, without a jump at the start.
  void dragOnTheVideoMovesTheWindowWithThePointer() {
    const QRect before = Geometry();
    const QPoint video = before.topLeft() + QPoint(320, 150);
    Xdotool({"mousemove", "--sync", QString::number(video.x()), QString::number(video.y())});
    DragTenSteps();
    QTRY_COMPARE_WITH_TIMEOUT(Geometry().topLeft() - before.topLeft(), QPoint(30, 20), kPatienceMs);
    Xdotool({"mouseup", "1"});
    // Released, the pointer goes on alone: a move that had not ended would take the window along,
    // and the next drag would then not leave it where its own way alone leads.
    Xdotool({"mousemove_relative", "--sync", "--", "20", "12"});
    DragTenSteps();
    QTRY_COMPARE_WITH_TIMEOUT(Geometry().topLeft() - before.topLeft(), QPoint(60, 40), kPatienceMs);
    Xdotool({"mouseup", "1"});
    QCOMPARE(Geometry().size(), before.size());
  }

 private:
  void Launch(const QStringList& arguments, const QString& folder = {}) {
    program_.setWorkingDirectory(folder);
    program_.start(qEnvironmentVariable("KINORAMA_BINARY"), arguments);
    QVERIFY(program_.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(!(window_ = FindWindows().value(0)).isEmpty(), kPatienceMs);
    Xdotool({"windowactivate", "--sync", window_});
  }

  QStringList FindWindows() {
    const QByteArray ids =
        Xdotool({"search", "--onlyvisible", "--pid", QString::number(program_.processId())});
    return QString::fromLatin1(ids).split('\n', Qt::SkipEmptyParts);
  }

  // A right press on the video; gives the geometry of the menu, the one window that is new then (the
  // video's own native windows are there before). No "--sync" on the move: xdotool then waits for
  // ever when the pointer is there already.
  QRect OpenContextMenuAt(QPoint screen) {
    const QStringList before = FindWindows();
    Xdotool({"mousemove", QString::number(screen.x()), QString::number(screen.y()), "click", "3"});
    QStringList added;
    const bool opened = QTest::qWaitFor(
        [&] {
          added = FindWindows();
          for (const QString& window : before) added.removeAll(window);
          return !added.isEmpty();
        },
        5000);
    return opened ? GeometryOf(added.first()) : QRect();
  }

  QRect Geometry() { return GeometryOf(window_); }

  QRect GeometryOf(const QString& window) {
    return ScreenFacts::GeometryFromXdotool(Xdotool({"getwindowgeometry", "--shell", window}));
  }

  // From one change of the label to the next while the clip plays: a second of playing, in readings
  // as many as this machine manages now; -1 if the label stands still.
  int ReadingsBetweenLabelChanges() {
    QByteArray label = TimeLabel();
    int readings = 0;
    const auto changed = [&] {
      ++readings;
      const QByteArray now = TimeLabel();
      return std::exchange(label, now) != now;
    };
    if (!QTest::qWaitFor(changed, kPatienceMs)) return -1;
    readings = 0;
    return QTest::qWaitFor(changed, kPatienceMs) ? readings : -1;
  }

  // The label once it has read the same so many times in a row; empty if it never does.
  QByteArray SettledTimeLabel(int sameReadings) {
    QByteArray label = TimeLabel();
    int same = 0;
    const bool settled = QTest::qWaitFor(
        [&] {
          const QByteArray now = TimeLabel();
          same = now == label ? same + 1 : 0;
          label = now;
          return same >= sameReadings;
        },
        kPatienceMs);
    return settled ? label : QByteArray();
  }

  // The pixels of the time label at the left of the top bar.
  QByteArray TimeLabel() {
    const QPoint origin = Geometry().topLeft();
    const QString crop = QString("112x20+%1+%2").arg(origin.x()).arg(origin.y());
    return Run("import", {"-window", "root", "-crop", crop, "-depth", "8", "rgb:-"});
  }

  // The lit picture's width over its height, in the longest lit runs through the window's middle row
  // and through a column well left of the notices in the middle; the bars' text gives only short runs.
  double LitRatio() {
    const QImage window = ScreenFacts::ScreenArea(Geometry());
    if (window.isNull()) return 0;
    const auto longestRun = [&window](int steps, auto pixelAt) {
      int longest = 0;
      int run = 0;
      for (int step = 0; step < steps; ++step) {
        run = qGray(pixelAt(step)) > 128 ? run + 1 : 0;
        longest = qMax(longest, run);
      }
      return longest;
    };
    const int width = longestRun(window.width(), [&](int x) { return window.pixel(x, window.height() / 2); });
    const int height =
        longestRun(window.height(), [&](int y) { return window.pixel(window.width() / 5, y); });
    return height > 0 ? double(width) / height : 0;
  }

  // A press where the pointer is, held while it moves 30 px right and 20 px down.
  void DragTenSteps() {
    Xdotool({"mousedown", "1"});
    for (int step = 0; step < 10; ++step) Xdotool({"mousemove_relative", "--sync", "--", "3", "2"});
  }

  void DoubleClick(QPoint screen) {
    Xdotool({"mousemove", "--sync", QString::number(screen.x()), QString::number(screen.y())});
    Xdotool({"click", "--repeat", "2", "--delay", "80", "1"});
  }

  PrivateBus bus_;  // the desktop's session bus, for the program started for it
  QProcess program_;
  QString window_;
};

QTEST_GUILESS_MAIN(WindowEndToEndTest)
#include "WindowEndToEndTest.moc"
