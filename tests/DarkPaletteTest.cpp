// SPDX-License-Identifier: GPL-3.0-or-later
// The program's one dark look, as the screen shows it: menus, tooltips, the playlist's scroll bar and
// the open dialog are dark, and their texts readable (WCAG contrast of at least 4.5:1).
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolTip>
#include <QTreeView>
#include <QtTest>

#include "playlist/PlaylistWindow.h"
#include "tests/support/PaintWatch.h"
#include "tests/support/Patience.h"
#include "tests/support/ScreenFacts.h"
#include "widgets/DarkPalette.h"
#include "widgets/MediaFileDialog.h"

namespace {

constexpr double kReadable = 4.5;  // for text
constexpr double kGraphicsReadable = 3;
// A dark colour stands out from black by less than this; Qt's light grey does by 18:1.
constexpr double kDarkAgainstBlack = 3.5;

bool IsDark(QRgb colour) { return ScreenFacts::ContrastRatio(colour, qRgb(0, 0, 0)) < kDarkAgainstBlack; }

// What covers most of the area: its background.
QRgb Background(const QImage& image, const QRect& area) {
  QHash<QRgb, int> counts;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) ++counts[image.pixel(x, y)];
  }
  QRgb background = 0;
  for (auto count = counts.cbegin(); count != counts.cend(); ++count) {
    if (count.value() > counts.value(background)) background = count.key();
  }
  return background;
}

// The pixel that stands out most from the background: the core of a letter's stroke.
QRgb StrongestInk(const QImage& image, const QRect& area, QRgb background) {
  QRgb strongest = background;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      const QRgb pixel = image.pixel(x, y);
      if (ScreenFacts::ContrastRatio(pixel, background) > ScreenFacts::ContrastRatio(strongest, background))
        strongest = pixel;
    }
  }
  return strongest;
}

QString Colours(QRgb background, QRgb ink) {
  return QString("background %1, text %2, contrast %3:1")
      .arg(QColor(background).name(), QColor(ink).name())
      .arg(ScreenFacts::ContrastRatio(background, ink), 0, 'f', 2);
}

// The area of the widget (its own coordinates), as the screen shows it, is dark, and what is drawn on
// it stands out by the contrast given.
void ExpectDark(const QWidget* widget, const QRect& area, double contrast = kReadable) {
  const QImage shot = ScreenFacts::Pixels(widget);
  const QRgb background = Background(shot, area);
  const QRgb ink = StrongestInk(shot, area, background);
  QVERIFY2(IsDark(background), qPrintable(Colours(background, ink)));
  QVERIFY2(ScreenFacts::ContrastRatio(background, ink) >= contrast, qPrintable(Colours(background, ink)));
}

QWidget* ShownToolTip() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->inherits("QTipLabel") && window->isVisible()) return window;
  }
  return nullptr;
}

// Waits until the widget's pixels, shown or changed by the step, have reached the screen.
template <typename Step>
void PaintAfter(QWidget* widget, Step step) {
  const PaintWatch painting(widget);
  step();
  QTRY_VERIFY_WITH_TIMEOUT(painting.Painted(), kPatienceMs);
}

}  // namespace

class DarkPaletteTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { DarkPalette::ApplyToApplication(); }

  void menuEntries_data() {
    QTest::addColumn<int>("entry");
    QTest::addColumn<bool>("underPointer");
    QTest::newRow("plain") << 0 << false;
    QTest::newRow("checked") << 1 << false;
    QTest::newRow("greyed out") << 2 << false;
    QTest::newRow("under the pointer") << 0 << true;
  }
  void menuEntries() {
    QFETCH(int, entry);
    QFETCH(bool, underPointer);
    QMenu menu;
    menu.addAction("Wiedergabeliste");
    QAction* loop = menu.addAction("Wiederholen");
    loop->setCheckable(true);
    loop->setChecked(true);
    menu.addAction("Untertitel speichern")->setEnabled(false);
    QAction* action = menu.actions().at(entry);
    PaintAfter(&menu, [&menu] { menu.popup(QPoint(200, 150)); });
    if (underPointer) PaintAfter(&menu, [&menu, action] { menu.setActiveAction(action); });

    ExpectDark(&menu, menu.actionGeometry(action));
  }

  void toolTip() {
    QToolTip::showText(QPoint(300, 300), "Lautstärke: 80 %");
    QWidget* tip = ShownToolTip();
    QVERIFY(tip);
    QVERIFY(QTest::qWaitForWindowExposed(tip));
    PaintAfter(tip, [tip] { tip->update(); });

    ExpectDark(tip, tip->rect().adjusted(1, 1, -1, -1));
    QToolTip::hideText();
  }

  // Its arrows are no text: WCAG asks 3:1 of such graphics.
  void playlistScrollBar() {
    PlaylistModel rows;
    for (int row = 1; row <= 40; ++row) rows.Append(QString("/Filme/Folge %1.mp4").arg(row));
    PlaylistWindow window(rows);
    QScrollBar* bar = window.List()->verticalScrollBar();
    PaintAfter(bar, [&window] { window.show(); });

    ExpectDark(bar, bar->rect(), kGraphicsReadable);
  }

  void openDialog_data() {
    QTest::addColumn<QString>("part");
    QTest::newRow("list of files") << "files";
    QTest::newRow("list header") << "header";
    QTest::newRow("file name caption") << "fileNameLabel";
  }
  void openDialog() {
    QFETCH(QString, part);
    QTemporaryDir folder;
    for (const char* name : {"Film.mp4", "Lied.mp3"})
      QVERIFY(QFile(folder.filePath(name)).open(QIODevice::WriteOnly));
    MediaFileDialog dialog;
    dialog.setDirectory(folder.path());
    auto* files = dialog.findChild<QTreeView*>("treeView");
    PaintAfter(&dialog, [&dialog] { dialog.show(); });
    QTRY_COMPARE_WITH_TIMEOUT(files->model()->rowCount(files->rootIndex()), 2, kPatienceMs);
    PaintAfter(files->viewport(), [files] { files->viewport()->update(); });

    QWidget* widget = part == "files"    ? files->viewport()
                      : part == "header" ? files->header()
                                         : dialog.findChild<QWidget*>(part);
    ExpectDark(widget, widget->rect());
  }
};

QTEST_MAIN(DarkPaletteTest)
#include "DarkPaletteTest.moc"
