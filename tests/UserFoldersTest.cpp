// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own folders: the XDG variables where they name an absolute path, else the home folder,
// which without HOME is the one the user database names, never the root of the file system.
#include <pwd.h>
#include <unistd.h>

#include <QFile>
#include <QtTest>

#include "platform/UserFolders.h"

namespace {

// The value of a variable, or its absence.
const QByteArray kUnset = "(unset)";

void SetVariable(const char* name, const QByteArray& value) {
  if (value == kUnset) {
    qunsetenv(name);
  } else {
    qputenv(name, value);
  }
}

QString HomeInUserDatabase() { return QFile::decodeName(::getpwuid(::getuid())->pw_dir); }

}  // namespace

class UserFoldersTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QVERIFY(HomeInUserDatabase() != "/h"); }

  // "~" in the expected folders is the user database's home.
  void followTheVariables_data() {
    QTest::addColumn<QByteArray>("home");
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<QByteArray>("state");
    QTest::addColumn<QString>("configFolder");
    QTest::addColumn<QString>("stateFolder");
    QTest::newRow("both set") << QByteArray("/h") << QByteArray("/c") << QByteArray("/s") << "/c/kinorama"
                              << "/s/kinorama";
    QTest::newRow("neither set") << QByteArray("/h") << kUnset << kUnset << "/h/.config/kinorama"
                                 << "/h/.local/state/kinorama";
    QTest::newRow("relative, so ignored")
        << QByteArray("/h") << QByteArray("c") << QByteArray("") << "/h/.config/kinorama"
        << "/h/.local/state/kinorama";
    QTest::newRow("no HOME") << kUnset << kUnset << kUnset << "~/.config/kinorama"
                             << "~/.local/state/kinorama";
    QTest::newRow("HOME empty") << QByteArray("") << kUnset << kUnset << "~/.config/kinorama"
                                << "~/.local/state/kinorama";
    QTest::newRow("HOME relative") << QByteArray("h") << kUnset << kUnset << "~/.config/kinorama"
                                   << "~/.local/state/kinorama";
    QTest::newRow("no HOME, variables set") << kUnset << QByteArray("/c") << QByteArray("/s") << "/c/kinorama"
                                            << "/s/kinorama";
  }
  void followTheVariables() {
    QFETCH(QByteArray, home);
    QFETCH(QByteArray, config);
    QFETCH(QByteArray, state);
    QFETCH(QString, configFolder);
    QFETCH(QString, stateFolder);
    SetVariable("HOME", home);
    SetVariable("XDG_CONFIG_HOME", config);
    SetVariable("XDG_STATE_HOME", state);
    if (configFolder.startsWith('~')) configFolder.replace(0, 1, HomeInUserDatabase());
    if (stateFolder.startsWith('~')) stateFolder.replace(0, 1, HomeInUserDatabase());
    QCOMPARE(UserFolders::Config(), configFolder);
    QCOMPARE(UserFolders::State(), stateFolder);
  }
};

QTEST_APPLESS_MAIN(UserFoldersTest)
#include "UserFoldersTest.moc"
