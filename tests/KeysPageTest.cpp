// SPDX-License-Identifier: GPL-3.0-or-later
// The keys page: opened by F1 and by the context menu, it lists what the key table does, and the
// README and the manual page name the same keys.
#include <QAction>
#include <QFile>
#include <QMenu>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QtTest>

#include "app/MainWindow.h"
#include "app/PlayerKeys.h"
#include "menu/KeysWindow.h"
#include "support/FakeEngine.h"
#include "tests/support/Patience.h"
#include "tests/support/ScreenFacts.h"
#include "tests/support/WindowFixture.h"

namespace {

KeysWindow* FindKeysWindow() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->objectName() == "keysWindow") return static_cast<KeysWindow*>(window);
  }
  return nullptr;
}

QString SourceText(const QString& name) {
  QFile file(QStringLiteral(KINORAMA_SOURCE_DIR "/") + name);
  if (!file.open(QIODevice::ReadOnly)) qFatal("%s cannot be read", qPrintable(file.fileName()));
  return QString::fromUtf8(file.readAll());
}

// The text from the first line that starts with `from` up to the first line after it that starts with
// `to`.
QString Section(const QString& text, const QString& from, const QString& to) {
  const qsizetype start = text.indexOf(
      QRegularExpression("^" + QRegularExpression::escape(from), QRegularExpression::MultilineOption));
  if (start < 0) return {};
  const qsizetype end = text.indexOf(
      QRegularExpression("^" + QRegularExpression::escape(to), QRegularExpression::MultilineOption),
      start + 1);
  return text.mid(start, end < 0 ? -1 : end - start);
}

// A key's name as a word of its own: "G" is not found in "Shift+G".
bool NamesKey(const QString& text, const QString& name) {
  return text.contains(QRegularExpression("(?<![\\w+])" + QRegularExpression::escape(name) + "(?![\\w+])"));
}

constexpr PlayerKeys::Group kGroups[] = {PlayerKeys::Group::Playback, PlayerKeys::Group::Jumps,
                                         PlayerKeys::Group::PictureAndSound, PlayerKeys::Group::Window,
                                         PlayerKeys::Group::List};

// The name of the group whose heading stands last before the place, a line of its own.
QString HeadingBefore(const QString& text, qsizetype place) {
  QString nearest;
  qsizetype nearestAt = -1;
  for (PlayerKeys::Group group : kGroups) {
    const QString name = PlayerKeys::GroupName(group);
    const qsizetype at = text.lastIndexOf('\n' + name + '\n', place);
    if (at > nearestAt) std::tie(nearest, nearestAt) = std::tie(name, at);
  }
  return nearest;
}

}  // namespace

class KeysPageTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    auto data = std::make_shared<FakeEngine::Data>();
    form_ = MakeMainWindow({.engine = std::make_unique<FakeEngine>(data)});
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
  }
  void cleanup() {
    if (KeysWindow* page = FindKeysWindow()) page->close();
    form_.reset();
  }

  void f1OpensThePageOfEveryKey() {
    QTest::keyClick(form_->windowHandle(), Qt::Key_F1);
    QTRY_VERIFY_WITH_TIMEOUT(FindKeysWindow() && FindKeysWindow()->isVisible(), kPatienceMs);
    KeysWindow* page = FindKeysWindow();
    QVERIFY(page->windowTitle().contains("Tastenkürzel"));
    // Dark, as the player is: its lower corner on the screen, below the text.
    QVERIFY(QTest::qWaitForWindowExposed(page));
    QTRY_VERIFY_WITH_TIMEOUT(qGray(ScreenFacts::Pixels(page).pixel(4, page->height() - 4)) < 64, kPatienceMs);
    const QString text = "\n" + page->Text();
    qsizetype at = 0;
    for (const PlayerKeys::Line& line : PlayerKeys::Lines()) {
      at = text.indexOf(line.keys, at);
      QVERIFY2(at >= 0, qPrintable(line.keys));
      // Under its group's heading, in the table's order.
      QCOMPARE(HeadingBefore(text, at), PlayerKeys::GroupName(line.group));
      QVERIFY2(text.indexOf(line.action, at) >= 0, qPrintable(line.action));
    }
    QTest::keyClick(page, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!page->isVisible(), kPatienceMs);
  }

  void groupsAreNamedInGerman() {
    QStringList names;
    for (PlayerKeys::Group group : kGroups) names << PlayerKeys::GroupName(group);
    QCOMPARE(names, QStringList({"Wiedergabe", "Springen", "Bild und Ton", "Fenster", "Liste"}));
  }

  void contextMenuOpensItAfterInfo() {
    const QList<QAction*> items = Find<QMenu>(*form_, "contextMenu")->actions();
    const qsizetype info = items.indexOf(Find<QAction>(*form_, "infoAction"));
    QAction* keys = Find<QAction>(*form_, "keysPageAction");
    QCOMPARE(items.indexOf(keys), info + 1);
    QCOMPARE(keys->text(), QString("Tastenkürzel"));
    keys->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(FindKeysWindow() && FindKeysWindow()->isVisible(), kPatienceMs);
  }

  void readmeAndManualNameEveryKey_data() {
    QTest::addColumn<QString>("document");
    QTest::newRow("README") << Section(SourceText("README.md"), "Keys:", "\n");
    QTest::newRow("manual page")
        << Section(SourceText("assets/kinorama.1.in"), ".SH KEYS AND MOUSE", ".SH").replace("\\-", "-");
  }
  void readmeAndManualNameEveryKey() {
    QFETCH(QString, document);
    QVERIFY(!document.isEmpty());
    for (const PlayerKeys::Line& line : PlayerKeys::Lines()) {
      for (QKeyCombination keys : line.combinations) {
        const QString name = QKeySequence(keys).toString(QKeySequence::PortableText);
        QVERIFY2(NamesKey(document, name), qPrintable(name));
      }
    }
  }

 private:
  std::unique_ptr<MainWindow> form_;
};

QTEST_MAIN(KeysPageTest)
#include "KeysPageTest.moc"
