// SPDX-License-Identifier: GPL-3.0-or-later
// File switches by every way a file can start, under the real engine and a window manager: the
// picture always lands in the main window and never in a window libVLC opens of its own.
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QMenu>
#include <QSet>
#include <QSignalSpy>
#include <QUrl>
#include <QtTest>

#include "app/MainWindow.h"
#include "desktop/MprisService.h"
#include "playlist/PlaylistWindow.h"
#include "tests/support/Patience.h"
#include "tests/support/PrivateBus.h"
#include "tests/support/ScreenFacts.h"
#include "tests/support/TestMedia.h"
#include "tests/support/WindowFixture.h"
#include "widgets/VideoView.h"

namespace {

#ifdef __SANITIZE_ADDRESS__
constexpr int kSwitches = 40;
#else
constexpr int kSwitches = 100;
#endif
// testsrc pictures are mostly colour; a black or missing picture lights almost nothing.
constexpr double kMinLitShare = 0.3;

enum class StartPath { Drop, DoubleClick, OpenUri, EndOfFile };
constexpr StartPath kStartPaths[] = {StartPath::Drop, StartPath::DoubleClick, StartPath::OpenUri,
                                     StartPath::EndOfFile};

QSet<WId> OwnTopLevelWindows() {
  QSet<WId> own;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->isVisible()) own.insert(widget->internalWinId());
  }
  return own;
}

// Windows that were there before the test (a program of an earlier test may still be ending on a
// loaded machine) are not the engine's.
QString StrangeWindows(const QList<WId>& before) {
  const QSet<WId> own = OwnTopLevelWindows();
  QStringList strange;
  for (WId window : ScreenFacts::ManagedWindows()) {
    if (!own.contains(window) && !before.contains(window)) strange << QString::number(window, 16);
  }
  return strange.join(' ');
}

}  // namespace

class VideoWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY2(bus_.ServeAsSessionBus(), "the private dbus-daemon did not start or cannot be reached");
  }

  void pictureStaysInTheMainWindowAcrossSwitches() {
    const QStringList clips = {TestMedia::Path("clip.mp4"), TestMedia::Path("multi.mkv"),
                               TestMedia::Path("hd.mp4")};
    const QList<WId> before = ScreenFacts::ManagedWindows();
    const std::unique_ptr<MainWindow> window = MakeMainWindow();
    MainWindow& form = *window;
    MprisService mpris(form.State(), form.Controller());
    Find<QAction>(form, "playlistAction")->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(FindPlaylistWindow()));
    TestMedia::DropFiles(&form, {clips[0]});
    TestMedia::DropFiles(FindPlaylistWindow(), clips.mid(1));
    QSignalSpy videoOutputs(&form.Controller(), &PlaybackController::VideoOutChanged);

    for (int i = 0; i < kSwitches; ++i) {
      const StartPath path = kStartPaths[i % 4];
      const QString clip = clips[i % clips.size()];
      videoOutputs.clear();
      Start(form, path, clip);
      const QString context =
          QString("switch %1 by way %2 to %3").arg(i).arg(int(path)).arg(form.windowTitle());
      QVERIFY2(QTest::qWaitFor([&] { return !videoOutputs.isEmpty(); }, kPatienceMs), qPrintable(context));
      QVERIFY2(QTest::qWaitFor(
                   [&] { return ScreenFacts::LitShare(Find<VideoView>(form, "videoView")) > kMinLitShare; },
                   kPatienceMs),
               qPrintable(context + ": no picture in the video area"));
      const QString strange = StrangeWindows(before);
      QVERIFY2(strange.isEmpty(), qPrintable(context + ": windows not ours: " + strange));
    }
  }

  // After the last file the video area is black with the cover in its corner: no stale last
  // picture, also after a menu has been open over it.
  void lastFileLeavesACleanArea() {
    const std::unique_ptr<MainWindow> window = MakeMainWindow();
    MainWindow& form = *window;
    Find<QAction>(form, "loopAction")->trigger();
    TestMedia::DropFiles(&form, {TestMedia::Path("short1.mp4")});
    auto* video = Find<VideoView>(form, "videoView");
    QTRY_VERIFY_WITH_TIMEOUT(ScreenFacts::LitShare(video) > kMinLitShare, kPatienceMs);
    QTRY_COMPARE_WITH_TIMEOUT(form.State().State(), PlayerState::Playback::Stopped, kPatienceMs);
    QTRY_COMPARE_WITH_TIMEOUT(LitOutsideCover(video), 0, kPatienceMs);
    QVERIFY(Find<QWidget>(form, "hintLabel")->isHidden());
    auto* menu = Find<QMenu>(form, "contextMenu");
    menu->popup(video->mapToGlobal(QPoint(20, 20)));
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    menu->close();
    QTRY_COMPARE_WITH_TIMEOUT(LitOutsideCover(video), 0, kPatienceMs);
  }

  // A sound file shows its own picture over the video area; one without shows the cover, without
  // the hint of the empty start.
  void soundFileShowsItsPicture() {
    const std::unique_ptr<MainWindow> window = MakeMainWindow();
    MainWindow& form = *window;
    auto* video = Find<VideoView>(form, "videoView");
    TestMedia::DropFiles(&form, {TestMedia::Path("cover.mp3")});
    QTRY_VERIFY_WITH_TIMEOUT(IsRed(ScreenFacts::Pixels(video).pixel(video->rect().center())), kPatienceMs);
    QVERIFY(Find<QWidget>(form, "cover")->isHidden());

    TestMedia::DropFiles(&form, {TestMedia::Path("audio.ogg")});
    QTRY_COMPARE_WITH_TIMEOUT(form.State().State(), PlayerState::Playback::Playing, kPatienceMs);
    QTRY_VERIFY_WITH_TIMEOUT(Find<QWidget>(form, "cover")->isVisible(), kPatienceMs);
    QVERIFY(Find<QWidget>(form, "hintLabel")->isHidden());
    QTRY_COMPARE_WITH_TIMEOUT(LitOutsideCover(video), 0, kPatienceMs);
  }

 private:
  // The clip's own picture is plain red; scaling leaves it a shade off.
  static bool IsRed(QRgb pixel) { return qRed(pixel) > 200 && qGreen(pixel) < 40 && qBlue(pixel) < 40; }
  // Pixels of the video area that are not black, leaving out the cover's corner.
  static int LitOutsideCover(const QWidget* video) {
    const QImage shot = ScreenFacts::Pixels(video);
    const QRect cover = Find<QWidget>(*video->window(), "cover")->geometry();
    int lit = 0;
    for (int y = 0; y < shot.height(); ++y) {
      for (int x = 0; x < shot.width(); ++x)
        lit += !cover.contains(x, y) && (shot.pixel(x, y) & 0xffffff) != 0;
    }
    return lit;
  }

  void Start(MainWindow& form, StartPath path, const QString& clip) {
    PlaylistModel& rows = FindPlaylistWindow()->Rows();
    switch (path) {
      case StartPath::Drop: return TestMedia::DropFiles(&form, {clip});
      case StartPath::DoubleClick:
        return TestMedia::DoubleClickRow(FindPlaylistWindow()->List(), RowOf(rows, clip));
      case StartPath::OpenUri: return OpenUri(QUrl::fromLocalFile(clip));
      case StartPath::EndOfFile: {
        // Near its end the playing file runs out by itself and the next row starts.
        QVERIFY(QTest::qWaitFor([&] { return form.Engine().State() == EngineState::Playing; }, kPatienceMs));
        const int ended = rows.FirstMarked();
        form.Engine().SetPositionPercent(97);
        QVERIFY(QTest::qWaitFor([&] { return rows.FirstMarked() != ended; }, kPatienceMs));
        return;
      }
    }
  }

  static int RowOf(PlaylistModel& rows, const QString& clip) {
    for (int row = rows.Count() - 1; row >= 0; --row) {
      if (rows.Path(row) == clip) return row;
    }
    return -1;
  }

  void OpenUri(const QUrl& url) {
    QDBusMessage message =
        QDBusMessage::createMethodCall("org.mpris.MediaPlayer2.kinorama", "/org/mpris/MediaPlayer2",
                                       "org.mpris.MediaPlayer2.Player", "OpenUri");
    message.setArguments({url.toString()});
    const QDBusPendingCall call = client_.asyncCall(message);
    QVERIFY(QTest::qWaitFor([&call] { return call.isFinished(); }, kPatienceMs));
    QVERIFY(!call.isError());
  }

  PrivateBus bus_;
  QDBusConnection client_ = QDBusConnection::connectToBus(bus_.Address(), "client");
};

QTEST_MAIN(VideoWindowTest)
#include "VideoWindowTest.moc"
