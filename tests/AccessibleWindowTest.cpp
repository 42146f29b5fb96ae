// SPDX-License-Identifier: GPL-3.0-or-later
// The built program as a screen reader and a person with large text see it: the position bar read
// through AT-SPI on an accessibility bus of the test's own, the play and pause buttons' state, the
// contrast of the top bar's text on the screen, and the whole window on a screen scaled up.
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QtTest>
#include <functional>

#include "playback/MediaTime.h"
#include "support/TestMedia.h"
#include "tests/support/AccessibilityBus.h"
#include "tests/support/Patience.h"
#include "tests/support/PrivateBus.h"
#include "tests/support/PrivateDisplay.h"
#include "tests/support/ScreenFacts.h"

namespace {

QByteArray Run(const QString& program, const QStringList& arguments,
               const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(program, arguments);
  process.waitForFinished(kPatienceMs);
  return process.exitCode() == 0 ? process.readAllStandardOutput() : QByteArray();
}

QRgb MostCommonColour(const QImage& picture) {
  QHash<QRgb, int> counts;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) ++counts[picture.pixel(x, y)];
  }
  QRgb common = 0;
  for (auto count = counts.cbegin(); count != counts.cend(); ++count) {
    if (count.value() > counts.value(common)) common = count.key();
  }
  return common;
}

QRgb Lightest(const QImage& picture) {
  QRgb lightest = 0;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      if (qGray(picture.pixel(x, y)) > qGray(lightest)) lightest = picture.pixel(x, y);
    }
  }
  return lightest;
}

// How many pixels of that row stand out from the background as text does.
int InkIn(const QImage& picture, int row, QRgb background) {
  int ink = 0;
  for (int x = 0; x < picture.width(); ++x) ink += qGray(picture.pixel(x, row)) > qGray(background) + 40;
  return ink;
}

// A control as AT-SPI gives it: its role, description and, for a value, value, minimum and maximum.
struct AccessibleControl {
  QString role;
  QString description;
  double value = -1, minimum = -1, maximum = -1;
};

}  // namespace

class AccessibleWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) QSKIP("needs an X server with a window manager");
    QVERIFY2(!accessibility_.Address().isEmpty(), "the accessibility bus did not start");
  }

  void init() {
    program_.setProcessEnvironment(accessibility_.Environment());
    program_.start(qEnvironmentVariable("KINORAMA_BINARY"), {TestMedia::Path("long.mp4")});
    QVERIFY(program_.waitForStarted());
  }
  void cleanup() {
    program_.kill();
    program_.waitForFinished();
  }

  // The bar is a slider of the file's position that a screen reader reads with its times.
  void positionBarIsASliderThatFollowsPlaying() {
    AccessibleControl bar;
    QVERIFY(ReadUntil("Position", bar,
                      [](const auto& read) { return read.description.contains(" von 00:01:00"); }));
    QCOMPARE(bar.role, QString("slider"));
    QCOMPARE(bar.minimum, 0.0);
    QCOMPARE(bar.maximum, 1000.0);
    QVERIFY2(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d von 00:01:00$").match(bar.description).hasMatch(),
             qPrintable(bar.description));
    const double before = bar.value;
    QVERIFY(ReadUntil("Position", bar, [before](const auto& read) { return read.value > before; }));
  }

  // A value set through the accessibility bus seeks there.
  void settingTheBarsValueSeeks() {
    AccessibleControl bar;
    QVERIFY(ReadUntil("Position", bar,
                      [](const auto& read) { return read.description.contains(" von 00:01:00"); }));
    QVERIFY(Set("Position", 800));
    QVERIFY2(ReadUntil("Position", bar,
                       [](const auto& read) { return read.value >= 800 && Seconds(read.description) >= 47; }),
             qPrintable(QString("%1, %2").arg(bar.value).arg(bar.description)));
  }

  // Both buttons toggle and look alike: they tell whether the file plays.
  void playAndPauseTellTheState() {
    AccessibleControl button;
    QVERIFY(ReadUntil("Abspielen", button,
                      [](const auto& read) { return read.description == "Wiedergabe läuft"; }));
    QCOMPARE(Read("Pause").description, QString("Wiedergabe läuft"));
    QCOMPARE(Read("Pause").role, QString("push button"));
    Run("xdotool", {"windowactivate", "--sync", Window(), "key", "space"});
    QVERIFY(ReadUntil("Pause", button,
                      [](const auto& read) { return read.description == "Wiedergabe angehalten"; }));
    QCOMPARE(Read("Abspielen").description, QString("Wiedergabe angehalten"));
  }

  // The time on the top bar, read from the screen: its lightest pixels against the bar.
  void timeTextStandsOutFromTheBar() {
    AccessibleControl position;
    QVERIFY(ReadUntil("Position", position,
                      [](const auto& read) { return read.description.contains(" von 00:01:00"); }));
    const QRect window = Geometry(Window());
    const QImage time = ScreenFacts::ScreenArea(QRect(window.topLeft(), QSize(112, 20)));
    QVERIFY(!time.isNull());
    const QRgb bar = MostCommonColour(time);
    const QRgb text = Lightest(time);
    const double contrast = ScreenFacts::ContrastRatio(text, bar);
    QVERIFY2(contrast >= 4.5,
             qPrintable(QString("text %1 on %2: %3:1").arg(qGray(text)).arg(qGray(bar)).arg(contrast)));
  }

  // Scaled up, the window opens whole on a 1920x1080 screen and the top bar holds its text.
  void scaledUpTheWindowIsWholeOnTheScreen_data() {
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QString>("value");
    QTest::addColumn<double>("scale");
    QTest::newRow("scale factor 2") << "QT_SCALE_FACTOR"
                                    << "2" << 2.0;
    QTest::newRow("font resolution 144") << "QT_FONT_DPI"
                                         << "144" << 1.5;
  }
  void scaledUpTheWindowIsWholeOnTheScreen() {
    QFETCH(QString, variable);
    QFETCH(QString, value);
    QFETCH(double, scale);
    cleanup();
    const PrivateDisplay display(QSize(1920, 1080));
    QVERIFY(!display.Name().isEmpty());
    QProcessEnvironment environment = display.Environment();
    environment.insert(variable, value);
    program_.setProcessEnvironment(environment);
    program_.start(qEnvironmentVariable("KINORAMA_BINARY"), {TestMedia::Path("long.mp4")});
    QVERIFY(program_.waitForStarted());
    QString window;
    QTRY_VERIFY_WITH_TIMEOUT(!(window = Window(environment)).isEmpty(), kPatienceMs);
    const QRect screen(0, 0, 1920, 1080);
    QRect placed;
    // Placed a moment after it shows
    QTRY_VERIFY2_WITH_TIMEOUT(screen.contains(placed = Geometry(window, environment)),
                              qPrintable(ScreenFacts::Text(placed)), kPatienceMs);
    // The time's text lies within the top bar, its first and last rows bare.
    const int barHeight = qRound(20 * scale);
    QImage bar;
    const auto shown = [&] {
      bar =
          ScreenFacts::ScreenArea(QRect(placed.topLeft(), QSize(placed.width() / 2, barHeight)), environment);
      return !bar.isNull() && InkIn(bar, barHeight / 2, MostCommonColour(bar)) > 0;
    };
    QVERIFY2(QTest::qWaitFor(shown, kPatienceMs), "no text on the top bar");
    const QRgb background = MostCommonColour(bar);
    QCOMPARE(InkIn(bar, 0, background), 0);
    QCOMPARE(InkIn(bar, barHeight - 1, background), 0);
    // So does the page of keys.
    Run("xdotool", {"windowactivate", "--sync", window, "key", "F1"}, environment);
    QString keysPage;
    QTRY_VERIFY_WITH_TIMEOUT(!(keysPage = Window(environment, "Tastenkürzel")).isEmpty() &&
                                 !Geometry(keysPage, environment).isEmpty(),
                             kPatienceMs);
    QVERIFY2(screen.contains(placed = Geometry(keysPage, environment)),
             qPrintable("keys page at " + ScreenFacts::Text(placed)));
  }

 private:
  // Reads the control until a reading holds, judging each reading once: QTRY looks again after its
  // condition held, and a second look at a live program may differ. `last` keeps it for the message.
  bool ReadUntil(const QString& name, AccessibleControl& last,
                 const std::function<bool(const AccessibleControl&)>& holds) {
    return QTest::qWaitFor([&] { return holds(last = Read(name)); }, kPatienceMs);
  }

  AccessibleControl Read(const QString& name) {
    const QList<QByteArray> lines =
        Run("/usr/bin/python3", {KINORAMA_ACCESSIBLE_CONTROL, QString::number(program_.processId()), name},
            accessibility_.Environment())
            .split('\n');
    AccessibleControl control;
    if (lines.size() < 2) return control;
    control.role = QString::fromUtf8(lines[0]);
    control.description = QString::fromUtf8(lines[1]);
    if (lines.size() >= 5) {
      control.value = lines[2].toDouble();
      control.minimum = lines[3].toDouble();
      control.maximum = lines[4].toDouble();
    }
    return control;
  }

  bool Set(const QString& name, double value) {
    QProcess script;
    script.setProcessEnvironment(accessibility_.Environment());
    script.start("/usr/bin/python3", {KINORAMA_ACCESSIBLE_CONTROL, QString::number(program_.processId()),
                                      name, QString::number(value)});
    return script.waitForFinished(kPatienceMs) && script.exitCode() == 0;
  }

  // The first time of a text such as "00:00:48 von 00:01:00", in seconds.
  static int Seconds(const QString& times) {
    const QRegularExpressionMatch time = QRegularExpression("^(\\d\\d):(\\d\\d):(\\d\\d)").match(times);
    return time.hasMatch()
               ? time.captured(1).toInt() * 3600 + time.captured(2).toInt() * 60 + time.captured(3).toInt()
               : -1;
  }

  // The program's first window shown, or the first whose title holds the name given.
  QString Window(const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
                 const QString& title = {}) {
    QStringList search = {"search", "--onlyvisible", "--pid", QString::number(program_.processId())};
    if (!title.isEmpty())
      search << "--all"
             << "--name" << title;
    const QByteArray ids = Run("xdotool", search, environment);
    return QString::fromLatin1(ids).split('\n', Qt::SkipEmptyParts).value(0);
  }

  static QRect Geometry(const QString& window,
                        const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    return ScreenFacts::GeometryFromXdotool(
        Run("xdotool", {"getwindowgeometry", "--shell", window}, environment));
  }

  PrivateBus bus_;  // the desktop's session bus, on which the accessibility bus is announced
  AccessibilityBus accessibility_{bus_.Address()};
  QProcess program_;
};

QTEST_GUILESS_MAIN(AccessibleWindowTest)
#include "AccessibleWindowTest.moc"
