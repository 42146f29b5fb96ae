// SPDX-License-Identifier: GPL-3.0-or-later
// The keys of the main window, whichever child has the focus, against an engine that records.
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QtTest>

#include "app/MainWindow.h"
#include "support/FakeEngine.h"
#include "tests/support/Patience.h"
#include "tests/support/WindowFixture.h"
#include "widgets/FramelessChrome.h"
#include "widgets/VolumeSlider.h"

namespace {

// Counts the presses that reach the focused child, i.e. the keys nobody consumed. Modifier keys
// are never consumed and are left out.
// Keys that reach the focused control, whichever it is: in full screen the slider's bar hides and
// the focus moves on.
class KeyArrivals : public QObject {
 public:
  // Counted since the last reset in init or cleanup; the tests read 0 as "the window took the
  // key".
  int count = 0;

 protected:
  // Installed on the application, the filter sees each event ahead of its receiver. A key press
  // passes through the native window first and may climb to parent widgets if ignored, so only the
  // stop at the focused widget counts; otherwise one key would be counted several times. It
  // returns false throughout, so it watches without holding anything back.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || watched != QApplication::focusWidget()) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    // QTest::keyClick sends presses of Shift and Control on their own before the key they modify.
    // Counted, they would make Shift+Space look like a key that got through.
    if (key != Qt::Key_Control && key != Qt::Key_Shift) ++count;
    return false;
  }
};

}  // namespace

// QtTest runs init and cleanup around each data row, so a row starts with a new window and a new
// FakeEngine. A test sets what the engine reports in data_, sends a key to the window, then reads
// the recorded calls, the widgets and the count in arrivals_.
class KeysTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    // 10 s into a file of 60 s leaves room on both sides, so a 3 s seek in keyTable meets neither
    // end: 7000 and 13000.
    data_ = std::make_shared<FakeEngine::Data>();
    data_->hasPlayer = true;
    data_->time = 10000;
    data_->length = 60000;
    // The window takes over the engine, but data_ stays shared with it. That is how the tests
    // change the engine's state and read its calls afterwards.
    form_ = MakeMainWindow({.engine = std::make_unique<FakeEngine>(data_)});
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    // The placement step is over
    QTRY_VERIFY_WITH_TIMEOUT(!Find<QTimer>(*form_, "placementTimer")->isActive(), kPatienceMs);
    // The slider would move on arrow keys and Home, so keys left over would show there.
    Find<VolumeSlider>(*form_, "volumeSlider")->setFocus();
    QVERIFY(Find<VolumeSlider>(*form_, "volumeSlider")->hasFocus());
    // arrivals_ outlives the single test and is installed again before the next one. Qt moves a
    // filter that is already installed instead of adding it twice, so a press still counts once.
    qApp->installEventFilter(&arrivals_);
    // Calls recorded while the window was set up must go, as keyTable compares the complete list.
    data_->calls.clear();
    arrivals_.count = 0;
  }
  void cleanup() {
    form_.reset();
    arrivals_.count = 0;
  }

  // Besides the key, a row gives the state before it (state, fullScreen) and what must follow: the
  // exact engine calls, whether the focused widget is kept from seeing the key, and the full
  // screen state.
  void keyTable_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("fullScreen");
    QTest::addColumn<QStringList>("engineCalls");
    QTest::addColumn<bool>("consumed");
    QTest::addColumn<bool>("fullScreenAfter");

    // The enum values travel through the table as int and are cast back in keyTable, so no column
    // needs a meta type of its own.
    const int playing = int(EngineState::Playing);
    const int paused = int(EngineState::Paused);
    const int opening = int(EngineState::Opening);
    const int none = int(Qt::NoModifier);
    const QStringList pause{"Pause"};
    const QStringList resume{"Resume"};
    for (int key : {Qt::Key_Space, Qt::Key_Up, Qt::Key_Down}) {
      const QByteArray name = QKeySequence(key).toString().toUtf8();
      QTest::newRow(name + " pauses") << key << none << playing << false << pause << true << false;
      QTest::newRow(name + " resumes") << key << none << paused << false << resume << true << false;
      // While a file opens there is nothing to pause or resume: the key is taken all the same, but
      // no call goes out. Left to the slider, Up and Down would change the volume.
      QTest::newRow(name + " while opening")
          << key << none << opening << false << QStringList() << true << false;
    }
    QTest::newRow("Left") << int(Qt::Key_Left) << none << playing << false << QStringList{"SetTime(7000)"}
                          << true << false;
    QTest::newRow("Right") << int(Qt::Key_Right) << none << playing << false << QStringList{"SetTime(13000)"}
                           << true << false;
    // Control makes no difference to the seek: 10000 + 3000 = 13000, as with Right alone.
    QTest::newRow("Ctrl+Right") << int(Qt::Key_Right) << int(Qt::ControlModifier) << playing << false
                                << QStringList{"SetTime(13000)"} << true << false;
    QTest::newRow("Shift+Space") << int(Qt::Key_Space) << int(Qt::ShiftModifier) << playing << false << pause
                                 << true << false;
    QTest::newRow("Esc in full screen")
        << int(Qt::Key_Escape) << none << playing << true << QStringList() << true << false;
    // Esc is taken only where it has something to leave. In a normal window it goes on to the
    // focused widget.
    QTest::newRow("Esc in normal window")
        << int(Qt::Key_Escape) << none << playing << false << QStringList() << false << false;
    QTest::newRow("Home") << int(Qt::Key_Home) << none << playing << false << QStringList{"SetTime(0)"}
                          << true << false;
    // Both keys toggle, so each is tried from either side.
    for (int key : {Qt::Key_F11, Qt::Key_F}) {
      const QByteArray name = QKeySequence(key).toString().toUtf8();
      QTest::newRow(name + " enters full screen")
          << key << none << playing << false << QStringList() << true << true;
      QTest::newRow(name + " leaves full screen")
          << key << none << playing << true << QStringList() << true << false;
    }
    const int shift = int(Qt::ShiftModifier);
    // G and J lower a delay, H and K raise it; a plain press gives 100, one with Shift 1000.
    // Ctrl+Backspace must reset the subtitles before the sound, because the lists are compared in
    // order.
    const struct {
      const char* name;
      int key;
      int modifiers;
      QStringList calls;
    } delayKeys[] = {
        {"G", Qt::Key_G, none, {"SetSubtitleDelay(-100)"}},
        {"Shift+G", Qt::Key_G, shift, {"SetSubtitleDelay(-1000)"}},
        {"H", Qt::Key_H, none, {"SetSubtitleDelay(100)"}},
        {"Shift+H", Qt::Key_H, shift, {"SetSubtitleDelay(1000)"}},
        {"J", Qt::Key_J, none, {"SetAudioDelay(-100)"}},
        {"Shift+J", Qt::Key_J, shift, {"SetAudioDelay(-1000)"}},
        {"K", Qt::Key_K, none, {"SetAudioDelay(100)"}},
        {"Shift+K", Qt::Key_K, shift, {"SetAudioDelay(1000)"}},
        {"Ctrl+Backspace",
         Qt::Key_Backspace,
         int(Qt::ControlModifier),
         {"SetSubtitleDelay(0)", "SetAudioDelay(0)"}},
        {"Backspace", Qt::Key_Backspace, none, {"SetRate(1)"}},
        // Without a subtitle file nothing moves, but the keys are taken.
        {"Ctrl+Shift+Left", Qt::Key_Left, int(Qt::ControlModifier | Qt::ShiftModifier), {}},
        {"Ctrl+Shift+Right", Qt::Key_Right, int(Qt::ControlModifier | Qt::ShiftModifier), {}},
    };
    // These rows share everything but key, modifiers and calls: playing, in a normal window, and
    // taken by the window even where the list of calls is empty.
    for (const auto& row : delayKeys)
      QTest::newRow(row.name) << row.key << row.modifiers << playing << false << row.calls << true << false;
    // The delay keys answer to a plain press or Shift. With Control, G is left to the focused
    // widget.
    QTest::newRow("Ctrl+G") << int(Qt::Key_G) << int(Qt::ControlModifier) << playing << false << QStringList()
                            << false << false;
  }

  void keyTable() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, state);
    QFETCH(bool, fullScreen);
    QFETCH(QStringList, engineCalls);
    QFETCH(bool, consumed);
    QFETCH(bool, fullScreenAfter);
    // The key has to wait until the window really is in full screen, or Esc would be tried in a
    // normal window and the row would test the wrong case.
    if (fullScreen) {
      form_->findChild<FramelessChrome*>()->EnterFullScreen();
      QTRY_VERIFY_WITH_TIMEOUT(form_->IsFullScreen(), kPatienceMs);
    }
    data_->state = EngineState(state);
    const int sliderBefore = Find<VolumeSlider>(*form_, "volumeSlider")->value();

    // Sent to the native window rather than to the slider, so that the key takes the way of real
    // input and the window has its chance before the focused widget.
    QTest::keyClick(form_->windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    // A copy, so the volume calls taken out here are still in data_->calls for the check of their
    // own below.
    QStringList commands = data_->calls;
    commands.removeIf([](const QString& call) { return call.startsWith("SetVolume"); });
    QCOMPARE(commands, engineCalls);
    QCOMPARE(data_->calls.filter("SetVolume"), QStringList());  // the volume is the slider's alone
    QCOMPARE(arrivals_.count > 0, !consumed);
    // A key that was not consumed may rightly move the slider, so its value is held only for the
    // others.
    if (consumed) QCOMPARE(Find<VolumeSlider>(*form_, "volumeSlider")->value(), sliderBefore);
    QTRY_COMPARE_WITH_TIMEOUT(form_->IsFullScreen(), fullScreenAfter, kPatienceMs);
  }

  // Ctrl+Up and Ctrl+Down, 0 and 9 turn the volume by 5 within 0..100; M mutes, showing 0, and
  // unmutes to the volume before. Each key tells what it did; none reaches the focused slider.
  void volumeKeys_data() {
    // Steps stop at the limits: 98 + 5 gives 100, not 103, and 3 - 5 gives 0, not -2.
    QTest::addColumn<int>("volumeBefore");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<int>("volumeAfter");
    QTest::addColumn<QString>("notice");
    QTest::newRow("Ctrl+Up") << 50 << QStringList{"Ctrl+Up"} << 55 << "Lautstärke 55 %";
    QTest::newRow("Ctrl+Down") << 50 << QStringList{"Ctrl+Down"} << 45 << "Lautstärke 45 %";
    QTest::newRow("0") << 50 << QStringList{"0"} << 55 << "Lautstärke 55 %";
    QTest::newRow("9") << 50 << QStringList{"9"} << 45 << "Lautstärke 45 %";
    QTest::newRow("Ctrl+Up near the top") << 98 << QStringList{"Ctrl+Up"} << 100 << "Lautstärke 100 %";
    QTest::newRow("9 near the bottom") << 3 << QStringList{"9"} << 0 << "Lautstärke 0 %";
    QTest::newRow("M mutes") << 50 << QStringList{"M"} << 0 << "Ton aus";
    QTest::newRow("M again unmutes") << 50 << QStringList{"M", "M"} << 50 << "Ton an";
    // The step starts from the 0 shown while muted, not from the volume before: 50, M gives 0,
    // then 0 + 5 = 5.
    QTest::newRow("a step ends muting") << 50 << QStringList{"M", "0"} << 5 << "Lautstärke 5 %";
    // The step has ended the muting, so the second M mutes anew (50, 0, 5, 0) instead of bringing
    // back 50.
    QTest::newRow("M after a step mutes") << 50 << QStringList{"M", "0", "M"} << 0 << "Ton aus";
  }
  void volumeKeys() {
    QFETCH(int, volumeBefore);
    QFETCH(QStringList, keys);
    QFETCH(int, volumeAfter);
    QFETCH(QString, notice);
    auto* slider = Find<VolumeSlider>(*form_, "volumeSlider");
    slider->setValue(volumeBefore);
    // Cleared after the slider is set, so that only calls caused by the keys remain.
    data_->calls.clear();

    for (const QString& key : keys) {
      // The text of a row, such as "Ctrl+Up", is split into Key_Up and ControlModifier, as
      // keyClick wants them apart.
      const QKeyCombination combination = QKeySequence(key)[0];
      QTest::keyClick(form_->windowHandle(), combination.key(), combination.keyboardModifiers());
    }

    QCOMPARE(slider->value(), volumeAfter);
    QCOMPARE(form_->State().Volume(), volumeAfter);
    // Several keys may send several volumes; the last one is what the engine is left with, and it
    // must agree with the slider and the state.
    QCOMPARE(data_->calls.filter("SetVolume").last(), QString("SetVolume(%1)").arg(volumeAfter));
    QCOMPARE(Find<QLabel>(*form_, "VideoNotice")->text(), notice);
    QVERIFY(Find<QLabel>(*form_, "VideoNotice")->isVisible());
    QCOMPARE(arrivals_.count, 0);
  }

  // Enter presses the bar button that has the focus; Space stays play and pause there too.
  void focusedBarButtonPressesWithEnter_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("minimised");
    QTest::addColumn<bool>("terminated");
    QTest::addColumn<QStringList>("engineCalls");
    QTest::newRow("Enter on Minimieren")
        << "minimiseButton" << int(Qt::Key_Return) << true << false << QStringList();
    QTest::newRow("Enter on Schließen")
        << "closeButton" << int(Qt::Key_Enter) << false << true << QStringList();
    QTest::newRow("Enter on Pause") << "pauseButton" << int(Qt::Key_Return) << false << false
                                    << QStringList{"Pause"};
    // A focused button would normally be pressed by Space. Here that would close the window, so
    // the row expects a pause and no termination.
    QTest::newRow("Space on Schließen")
        << "closeButton" << int(Qt::Key_Space) << false << false << QStringList{"Pause"};
  }
  void focusedBarButtonPressesWithEnter() {
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(bool, minimised);
    QFETCH(bool, terminated);
    QFETCH(QStringList, engineCalls);
    data_->state = EngineState::Playing;
    Find<QWidget>(*form_, qPrintable(button))->setFocus(Qt::TabFocusReason);
    QVERIFY(Find<QWidget>(*form_, qPrintable(button))->hasFocus());
    // The spy must be connected before the key, since it records nothing that was emitted earlier.
    QSignalSpy termination(form_.get(), &MainWindow::TerminateRequested);

    QTest::keyClick(form_->windowHandle(), Qt::Key(key));

    QCOMPARE(form_->windowState().testFlag(Qt::WindowMinimized), minimised);
    QCOMPARE(termination.count(), terminated ? 1 : 0);
    // Narrowed to pause and resume, so other calls do not matter here.
    QCOMPARE(data_->calls.filter(QRegularExpression("Pause|Resume")), engineCalls);
  }

  // libVLC reads back a time before the start or past the end once it was given one.
  // A keyboard alone reaches the context menu, over the video.
  void keysOpenTheContextMenu_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("menu key") << int(Qt::Key_Menu) << int(Qt::NoModifier);
    QTest::newRow("shift+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier);
  }
  void keysOpenTheContextMenu() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    auto* menu = Find<QMenu>(*form_, "contextMenu");
    QTest::keyClick(form_->windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), kPatienceMs);
    // Built in global coordinates, because the menu is a window of its own and its geometry is
    // global too. Only its top left corner has to lie over the video; the rest may reach beyond.
    const QRect video(Find<QWidget>(*form_, "videoView")->mapToGlobal(QPoint()),
                      Find<QWidget>(*form_, "videoView")->size());
    QVERIFY(video.contains(menu->geometry().topLeft()));
    menu->close();
  }

  void seeksAndLabelStayInsideTheFile_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<qint64>("time");
    QTest::addColumn<qint64>("length");
    QTest::addColumn<QString>("seek");
    QTest::addColumn<QString>("label");
    const int left = Qt::Key_Left;
    const int right = Qt::Key_Right;
    // The label shows the seek's target at once, not the time of the engine's next report.
    QTest::newRow("Left 1 s into the file") << left << qint64(1000) << qint64(30000) << "SetTime(0)"
                                            << "00:00:00 - 00:00:30";
    QTest::newRow("Right 1 s before the end") << right << qint64(29000) << qint64(30000) << "SetTime(30000)"
                                              << "00:00:30 - 00:00:30";
    // A time the engine reads outside the file counts as the nearest end, as the label shows it.
    QTest::newRow("engine reads before the start")
        << right << qint64(-5000) << qint64(30000) << "SetTime(3000)"
        << "00:00:03 - 00:00:30";
    // The time is first brought back to the end and then moved: 30000 - 3000 = 27000. Taken from
    // the raw reading, the seek would still be far past the end.
    QTest::newRow("engine reads past the end")
        << left << qint64(28907000) << qint64(30000) << "SetTime(27000)"
        << "00:00:27 - 00:00:30";
    // A length of 0 means unknown and must not serve as the upper limit, or the seek would land on
    // 0 instead of 13000.
    QTest::newRow("length unknown") << right << qint64(10000) << qint64(0) << "SetTime(13000)"
                                    << "00:00:13 - 00:00:00";
  }
  void seeksAndLabelStayInsideTheFile() {
    QFETCH(int, key);
    QFETCH(qint64, time);
    QFETCH(qint64, length);
    QFETCH(QString, seek);
    QFETCH(QString, label);
    // Time and length are in place before the event goes out, so a handler that asks the engine
    // finds the same values as the event carries.
    data_->time = time;
    data_->length = length;
    data_->sink(EngineEvent::LengthChanged, length);
    QTest::keyClick(form_->windowHandle(), Qt::Key(key));
    QCOMPARE(data_->calls.filter("SetTime"), QStringList{seek});
    QCOMPARE(Find<QLabel>(*form_, "timeLabel")->text(), label);
  }

  // Chapters at 0, 4 and 12 s, 10 s played. The keys are the window's also without chapters: the
  // slider never takes them for a volume step.
  void pageKeysJumpBetweenChapters_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("hasChapters");
    QTest::addColumn<QStringList>("engineCalls");
    // 10 s lies in the chapter from 4 to 12 s. PgDn goes to the next start, 12000; PgUp goes to
    // the start of the running chapter, 4000, not to the one before.
    QTest::newRow("PgDn") << int(Qt::Key_PageDown) << true << QStringList{"SetTime(12000)"};
    QTest::newRow("PgUp") << int(Qt::Key_PageUp) << true << QStringList{"SetTime(4000)"};
    QTest::newRow("PgDn without chapters") << int(Qt::Key_PageDown) << false << QStringList();
    QTest::newRow("PgUp without chapters") << int(Qt::Key_PageUp) << false << QStringList();
  }
  void pageKeysJumpBetweenChapters() {
    QFETCH(int, key);
    QFETCH(bool, hasChapters);
    QFETCH(QStringList, engineCalls);
    // Set before Playing is reported, so the chapters are there for whoever reads them on that
    // event.
    if (hasChapters) data_->chapters = {{0, "Eins"}, {4000, "Zwei"}, {12000, "Drei"}};
    data_->sink(EngineEvent::Playing, 0);
    data_->sink(EngineEvent::TimeChanged, 10000);
    const int sliderBefore = Find<VolumeSlider>(*form_, "volumeSlider")->value();
    QTest::keyClick(form_->windowHandle(), Qt::Key(key));
    QCOMPARE(data_->calls.filter("SetTime"), engineCalls);
    QCOMPARE(arrivals_.count, 0);
    QCOMPARE(Find<VolumeSlider>(*form_, "volumeSlider")->value(), sliderBefore);
  }

  // The engine may report the pause before the toggle is over; that must not resume at once.
  void pauseReportedAtOnceStaysPaused() {
    data_->state = EngineState::Playing;
    data_->pauseAnswersAtOnce = true;
    QTest::keyClick(form_->windowHandle(), Qt::Key_Space);
    // Exactly one call: a second look at the state after the engine's answer would find it paused
    // and add "Resume".
    QCOMPARE(data_->calls.filter(QRegularExpression("Pause|Resume")), QStringList{"Pause"});
  }

  void everyRepeatOfAHeldArrowSeeks() {
    for (int repeat = 0; repeat < 3; ++repeat) {
      // Built by hand to set the auto-repeat flag, which is off for the first press and on for the
      // next two, with no release between them, as for a held key.
      QKeyEvent press(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier, QString(), repeat > 0);
      QCoreApplication::sendEvent(form_->windowHandle(), &press);
    }
    // The fake's time stays at 10000, so all three seeks ask for 7000 and do not add up.
    QCOMPARE(data_->calls.filter("SetTime"), QStringList(3, "SetTime(7000)"));
  }

 private:
  std::shared_ptr<FakeEngine::Data> data_;
  std::unique_ptr<MainWindow> form_;
  KeyArrivals arrivals_;
};

// Offscreen: the window gets the keyboard at once, with no window manager to wait for.
int main(int argc, char** argv) {
  // Must come before QApplication is constructed, which picks the platform plugin then.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // Declared after app, so the test and its event filter are gone before the application is.
  KeysTest test;
  return QTest::qExec(&test, argc, argv);
}
#include "KeysTest.moc"
