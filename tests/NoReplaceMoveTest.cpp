// SPDX-License-Identifier: GPL-3.0-or-later
// A finished file moved under the first free numbered name, never replacing what stands there.
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <cerrno>

#include "platform/NoReplaceMove.h"

namespace {

// A file that can't be opened reads as an empty array, the same as an empty file, so the tests
// compare against contents that are never empty.
QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True only if the file opened and the write took every byte. The QFile closes on return, so the
// content is on hand for whatever opens the path next.
bool WriteFile(const QString& path, const QByteArray& content) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

}  // namespace

// folder_ receives the moved files and scratch_ holds them before the move. Both live as long as
// the test object, so one pair serves all tests and data rows.
class NoReplaceMoveTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs this before each test function and each data row; a failure here skips the test
  // body.
  void init() { QVERIFY(folder_.isValid() && scratch_.isValid()); }
  // removeRecursively() deletes the folder itself too, so it is made again under the same path.
  // Without this, a picture left by one row would push the next row's expected number up.
  void cleanup() {
    for (const QTemporaryDir* dir : {&folder_, &scratch_})
      QVERIFY(QDir(dir->path()).removeRecursively() && QDir().mkpath(dir->path()));
  }

  // Numbering starts at 2, after the plain name. With the plain name and (3) present, (2) is the
  // first free one, so the search must not simply go on from the highest number.
  void takesTheFirstFreeNumber_data() {
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QString>("taken");
    QTest::newRow("empty folder") << QStringList() << "Kinorama.jpg";
    QTest::newRow("first taken") << QStringList("Kinorama.jpg") << "Kinorama (2).jpg";
    QTest::newRow("two taken") << QStringList({"Kinorama.jpg", "Kinorama (2).jpg"}) << "Kinorama (3).jpg";
    QTest::newRow("a gap is filled") << QStringList({"Kinorama.jpg", "Kinorama (3).jpg"})
                                     << "Kinorama (2).jpg";
  }
  void takesTheFirstFreeNumber() {
    QFETCH(QStringList, present);
    QFETCH(QString, taken);
    // Each file holds its own name as content, so the comparison after the move shows whether any
    // of them was overwritten.
    for (const QString& name : present) QVERIFY(WriteFile(folder_.filePath(name), name.toUtf8()));
    QVERIFY(WriteFile(scratch_.filePath("new"), "new picture"));

    const NoReplaceMove::Outcome moved =
        NoReplaceMove::ToFirstFreeName(scratch_.filePath("new"), folder_.path(), "Kinorama", ".jpg");

    QCOMPARE(moved.path, folder_.filePath(taken));
    QCOMPARE(ReadAll(moved.path), QByteArray("new picture"));
    for (const QString& name : present) QCOMPARE(ReadAll(folder_.filePath(name)), name.toUtf8());
    QVERIFY(!QFileInfo::exists(scratch_.filePath("new")));
  }

  // A link to nowhere counts as taken, although the name "exists" for no file check.
  void danglingLinkIsKept() {
    // "nowhere" is never created. QFileInfo::exists() follows links and would call this name free.
    QVERIFY(QFile::link(folder_.filePath("nowhere"), folder_.filePath("Kinorama.jpg")));
    QVERIFY(WriteFile(scratch_.filePath("new"), "new picture"));
    const NoReplaceMove::Outcome moved =
        NoReplaceMove::ToFirstFreeName(scratch_.filePath("new"), folder_.path(), "Kinorama", ".jpg");
    QCOMPARE(moved.path, folder_.filePath("Kinorama (2).jpg"));
    // The link itself must survive, still pointing to the same target.
    QCOMPARE(QFileInfo(folder_.filePath("Kinorama.jpg")).symLinkTarget(), folder_.filePath("nowhere"));
  }

  // The target folder "gone" is never made, so the move fails with ENOENT. The path stays empty,
  // and the source must still be there, since the caller's only copy is in it.
  void failureCarriesTheSystemsReason() {
    QVERIFY(WriteFile(scratch_.filePath("new"), "new picture"));
    const NoReplaceMove::Outcome moved = NoReplaceMove::ToFirstFreeName(
        scratch_.filePath("new"), folder_.filePath("gone"), "Kinorama", ".jpg");
    QVERIFY(moved.path.isEmpty());
    QCOMPARE(moved.error, ENOENT);
    QVERIFY(QFileInfo::exists(scratch_.filePath("new")));
  }

  // Two writers at the same moment, as two players saving at once: every file keeps a name of its
  // own, none replaced by the other's.
  void racingWritersLoseNothing() {
    constexpr int kPerWriter = 150;
    // The inner lambda copies the tag, because the thread runs after this call has returned.
    const auto writer = [this](const QString& tag) {
      return QThread::create([this, tag] {
        for (int i = 0; i < kPerWriter; ++i) {
          // Tag and counter give names such as a-0 and b-0. Each file holds its own path, so all
          // 300 contents differ.
          const QString file = scratch_.filePath(QString("%1-%2").arg(tag).arg(i));
          // A failed write just ends this thread; the file count below then falls short and fails
          // the test.
          if (!WriteFile(file, file.toUtf8())) return;
          NoReplaceMove::ToFirstFreeName(file, folder_.path(), "Kinorama", ".jpg");
        }
      });
    };
    std::unique_ptr<QThread> first(writer("a"));
    std::unique_ptr<QThread> second(writer("b"));
    first->start();
    second->start();
    // Both threads must have ended before the folder is counted.
    QVERIFY(first->wait() && second->wait());

    const QStringList names = QDir(folder_.path()).entryList(QDir::Files);
    QCOMPARE(names.size(), 2 * kPerWriter);
    QSet<QByteArray> contents;
    for (const QString& name : names) contents << ReadAll(folder_.filePath(name));
    // The set drops equal contents, so 300 entries mean that every written file survived once.
    QCOMPARE(contents.size(), 2 * kPerWriter);
    // 300 files take the plain name and (2) to (300), so the highest number equals the file count.
    QVERIFY(names.contains("Kinorama.jpg") &&
            names.contains(QString("Kinorama (%1).jpg").arg(2 * kPerWriter)));
  }

 private:
  QTemporaryDir folder_;
  QTemporaryDir scratch_;
};

QTEST_GUILESS_MAIN(NoReplaceMoveTest)
#include "NoReplaceMoveTest.moc"
