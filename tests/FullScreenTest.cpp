// SPDX-License-Identifier: GPL-3.0-or-later
// Full screen under a real window manager with a desktop panel (tint2): the window covers the whole
// screen, the panel included, as a borderless maximised window covers the taskbar on Windows.
#include <QAction>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include "app/MainWindow.h"
#include "tests/support/FakeEngine.h"
#include "tests/support/Patience.h"
#include "tests/support/ScreenFacts.h"
#include "tests/support/WindowFixture.h"
#include "widgets/VideoView.h"

namespace {

constexpr int kPanelHeight = 30;
const QColor kPanelColour(255, 0, 255);

// A bare panel along the bottom edge in one loud colour, which keeps that strip off maximised windows.
constexpr char kPanelConfig[] = R"(background_color = #ff00ff 100
border_color = #ff00ff 100
border_width = 0
panel_items =
panel_position = bottom center horizontal
panel_size = 100% 30
panel_background_id = 1
panel_layer = top
strut_policy = follow_size
autohide = 0
)";

QRect ScreenGeometry() { return QGuiApplication::primaryScreen()->geometry(); }

// Whether the screen shows the panel's colour anywhere along its strip.
bool DesktopPanelShows() {
  const QRect screen = ScreenGeometry();
  const QImage strip = QGuiApplication::primaryScreen()
                           ->grabWindow(0, 0, screen.height() - kPanelHeight, screen.width(), kPanelHeight)
                           .toImage();
  for (int y = 0; y < strip.height(); ++y)
    for (int x = 0; x < strip.width(); x += 8)
      if (strip.pixelColor(x, y) == kPanelColour) return true;
  return false;
}

}  // namespace

class FullScreenTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) QSKIP("needs an X server with a window manager");
    QFile config(configFolder_.filePath("tint2rc"));
    QVERIFY(config.open(QIODevice::WriteOnly) && config.write(kPanelConfig) > 0);
    config.close();
    panel_.start("tint2", {"-c", config.fileName()});
    QVERIFY2(panel_.waitForStarted(), "tint2 is missing: scripts/setup.sh installs it");
    QTRY_VERIFY_WITH_TIMEOUT(DesktopPanelShows(), kPatienceMs);
  }
  void cleanupTestCase() {
    panel_.kill();
    panel_.waitForFinished();
  }

  void fullScreenCoversTheScreenAndThePanel() {
    auto data = std::make_shared<FakeEngine::Data>();
    std::unique_ptr<MainWindow> form = MakeMainWindow({.engine = std::make_unique<FakeEngine>(data)});
    // The start's placement step is done
    QTRY_VERIFY_WITH_TIMEOUT(!Find<QTimer>(*form, "placementTimer")->isActive(), kPatienceMs);
    const QRect normal = form->geometry();

    auto* video = Find<VideoView>(*form, "videoView");
    QTest::mouseDClick(form->windowHandle(), Qt::LeftButton, {},
                       video->mapTo(form.get(), video->rect().center()));
    QTRY_VERIFY_WITH_TIMEOUT(form->IsFullScreen(), kPatienceMs);
    QTRY_COMPARE_WITH_TIMEOUT(form->geometry(), ScreenGeometry(), kPatienceMs);
    QTRY_VERIFY_WITH_TIMEOUT(
        ScreenFacts::WindowManagerStates(form->winId()).contains("_NET_WM_STATE_FULLSCREEN"), kPatienceMs);
    QTRY_VERIFY_WITH_TIMEOUT(!DesktopPanelShows(), kPatienceMs);

    QTest::keyClick(form->windowHandle(), Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!form->IsFullScreen(), kPatienceMs);
    QTRY_COMPARE_WITH_TIMEOUT(form->geometry(), normal, kPatienceMs);
    QTRY_VERIFY_WITH_TIMEOUT(DesktopPanelShows(), kPatienceMs);
  }

  // F11 and F enter full screen and leave it again, as "Vollbild" does, whose check mark follows.
  void keysAndMenuItemToggleFullScreen_data() {
    QTest::addColumn<QString>("way");
    QTest::newRow("F11") << "F11";
    QTest::newRow("F") << "F";
    QTest::newRow("Vollbild") << "Vollbild";
  }
  void keysAndMenuItemToggleFullScreen() {
    QFETCH(QString, way);
    std::unique_ptr<MainWindow> form =
        MakeMainWindow({.engine = std::make_unique<FakeEngine>(std::make_shared<FakeEngine::Data>())});
    QTRY_VERIFY_WITH_TIMEOUT(!Find<QTimer>(*form, "placementTimer")->isActive(), kPatienceMs);
    auto* item = Find<QAction>(*form, "fullScreenAction");
    const auto toggle = [&] {
      if (way == "Vollbild") return item->trigger();
      QTest::keyClick(form->windowHandle(), QKeySequence(way)[0].key());
    };
    const auto fullScreenShown = [&form] {
      return ScreenFacts::WindowManagerStates(form->winId()).contains("_NET_WM_STATE_FULLSCREEN");
    };

    toggle();
    QTRY_VERIFY_WITH_TIMEOUT(fullScreenShown(), kPatienceMs);
    QVERIFY(item->isChecked());
    toggle();
    QTRY_VERIFY_WITH_TIMEOUT(!fullScreenShown(), kPatienceMs);
    QVERIFY(!item->isChecked());
  }

 private:
  QTemporaryDir configFolder_;
  QProcess panel_;
};

QTEST_MAIN(FullScreenTest)
#include "FullScreenTest.moc"
