// SPDX-License-Identifier: GPL-3.0-or-later
// Where files were left off: kept away from both ends of a file only, for the very same file only,
// for the newest 500 files, in a store that survives any bytes and trusts only the user's own file,
// shared by players that change it at the same time, that says why it could not be written and
// clears away what a write cut short left behind.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <array>
#include <cerrno>
#include <thread>

#include "control/ResumePositions.h"
#include "platform/FileBytes.h"
#include "platform/NativeFileName.h"

namespace {

constexpr qint64 kLengthMs = 120000;
constexpr qint64 kMiddleMs = 45000;
constexpr uid_t kOtherUser = 65534;  // nobody

void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  QCOMPARE(file.write(bytes), bytes.size());
}

// The entry itself, a link not followed.
void SetAge(const QString& path, int seconds) {
  const timespec then{::time(nullptr) - seconds, 0};
  const std::array<timespec, 2> times{then, then};
  QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times.data(), AT_SYMLINK_NOFOLLOW), 0);
}

}  // namespace

class ResumePositionsTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
    film_ = folder_->filePath("film.mp4");
    WriteFile(film_, "film");
    storePath_ = folder_->filePath("state/kinorama/resume-positions");
    store_ = std::make_unique<ResumePositions>(storePath_);
  }

  void keptAwayFromBothEndsOnly_data() {
    QTest::addColumn<qint64>("timeMs");
    QTest::addColumn<qint64>("lengthMs");
    QTest::addColumn<bool>("kept");
    QTest::newRow("30 s after the start") << qint64(30000) << kLengthMs << false;
    QTest::newRow("just past 30 s") << qint64(30001) << kLengthMs << true;
    QTest::newRow("middle") << kMiddleMs << kLengthMs << true;
    QTest::newRow("just before the last 30 s") << qint64(89999) << kLengthMs << true;
    QTest::newRow("30 s before the end") << qint64(90000) << kLengthMs << false;
    QTest::newRow("past the end") << qint64(130000) << kLengthMs << false;
    QTest::newRow("a minute long") << qint64(30001) << qint64(60000) << false;
    QTest::newRow("length unknown") << kMiddleMs << qint64(0) << false;
  }
  void keptAwayFromBothEndsOnly() {
    QFETCH(qint64, timeMs);
    QFETCH(qint64, lengthMs);
    QFETCH(bool, kept);
    store_->Remember(film_, timeMs, lengthMs);
    QCOMPARE(store_->Find(film_), kept ? std::optional(timeMs) : std::nullopt);
    // Closed again near an end, or ended: forgotten.
    store_->Remember(film_, kMiddleMs, kLengthMs);
    store_->Remember(film_, 1000, kLengthMs);
    QCOMPARE(store_->Find(film_), std::nullopt);
    store_->Remember(film_, kMiddleMs, kLengthMs);
    store_->Forget(film_);
    QCOMPARE(store_->Find(film_), std::nullopt);
  }

  // A path that names the same file in another spelling finds it; a changed file is new.
  void theVerySameFileOnly_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("found");
    QTest::newRow("unchanged, other spelling") << "spelling" << true;
    QTest::newRow("grown") << "grown" << false;
    QTest::newRow("same size, newer") << "touched" << false;
    QTest::newRow("gone") << "removed" << false;
  }
  void theVerySameFileOnly() {
    QFETCH(QString, change);
    QFETCH(bool, found);
    store_->Remember(film_, kMiddleMs, kLengthMs);
    QString askedFor = film_;
    QFile file(film_);
    if (change == "spelling") askedFor = folder_->path() + "/./state/../film.mp4";
    if (change == "grown") WriteFile(film_, "film, longer");
    if (change == "touched") {
      QVERIFY(file.open(QIODevice::ReadWrite));
      QVERIFY(file.setFileTime(file.fileTime(QFile::FileModificationTime).addSecs(60),
                               QFile::FileModificationTime));
    }
    if (change == "removed") QVERIFY(file.remove());
    QCOMPARE(store_->Find(askedFor), found ? std::optional(kMiddleMs) : std::nullopt);
  }

  // Spaces, line breaks, percent signs and bytes that are no UTF-8 cannot break the store's lines.
  void namesOfAnyBytes() {
    const QList<QByteArray> names{"a b.mp4", "line\nbreak.mp4", "100%25 %.mp4", "bad\xff\xfe.mp4"};
    QStringList paths;
    for (const QByteArray& name : names) {
      const QString path = NativeFileName::FromBytes(QFile::encodeName(folder_->path()) + '/' + name);
      const int fd = ::open(NativeFileName::ToBytes(path).constData(), O_WRONLY | O_CREAT, 0600);
      QVERIFY(fd >= 0);
      ::close(fd);
      paths << path;
      store_->Remember(path, kMiddleMs + paths.size(), kLengthMs);
    }
    for (int index = 0; index < paths.size(); ++index)
      QCOMPARE(store_->Find(paths[index]), std::optional(kMiddleMs + index + 1));
    for (const QString& path : paths) ::unlink(NativeFileName::ToBytes(path).constData());
  }

  // The oldest file goes first; a file left off again is the newest once more.
  void keepsTheNewestFiles() {
    QStringList films;
    for (int index = 0; index <= ResumePositions::kMaxFiles; ++index) {
      films << folder_->filePath(QString("film%1.mp4").arg(index));
      WriteFile(films.last(), "film");
    }
    for (int index = 0; index < ResumePositions::kMaxFiles; ++index)
      store_->Remember(films[index], kMiddleMs, kLengthMs);
    store_->Remember(films[0], kMiddleMs + 1, kLengthMs);
    store_->Remember(films.last(), kMiddleMs, kLengthMs);
    QCOMPARE(store_->Find(films[0]), std::optional(kMiddleMs + 1));
    QCOMPARE(store_->Find(films[1]), std::nullopt);
    QCOMPARE(store_->Find(films[2]), std::optional(kMiddleMs));
    QCOMPARE(store_->Find(films.last()), std::optional(kMiddleMs));
  }

  // Written as a whole into a private folder: no half-written file is ever left behind, only the
  // lock file that players share.
  void writtenWholeAndPrivately() {
    QVERIFY(store_->Remember(film_, kMiddleMs, kLengthMs).Succeeded());
    const QDir storeFolder = QFileInfo(storePath_).dir();
    QCOMPARE(storeFolder.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name),
             QStringList({"resume-positions", "resume-positions.lock"}));
    QCOMPARE(QFile::permissions(storeFolder.path()) & 0x0077, QFileDevice::Permissions());
    QCOMPARE(QFile::permissions(storePath_) & 0x0077, QFileDevice::Permissions());
  }

  // A store damaged anywhere is not trusted, not even its entry for the film (ENTRY below).
  void damagedStoresAreIgnoredAndReplaced_data() {
    QTest::addColumn<QByteArray>("damaged");
    const QByteArray header = "kinorama resume positions 1\n";
    QTest::newRow("empty") << QByteArray("");
    QTest::newRow("other header") << QByteArray("kinorama resume positions 2\nENTRY");
    QTest::newRow("no header") << QByteArray("ENTRY");
    QTest::newRow("last line cut off") << header + "ENTRY45000 4 ";
    QTest::newRow("field missing") << header + "ENTRY45000 4 /x.mp4\n";
    QTest::newRow("negative position") << header + "-5 4 1 /x.mp4\nENTRY";
    QTest::newRow("not a number") << header + "ENTRY4.5e4 4 1 /x.mp4\n";
    QTest::newRow("relative path") << header + "ENTRY45000 4 1 x.mp4\n";
    QTest::newRow("zero byte") << header + "ENTRY" + QByteArray("45000\0 4 1 /x.mp4\n", 18);
    QTest::newRow("picture") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe\n", 19);
  }
  void damagedStoresAreIgnoredAndReplaced() {
    QFETCH(QByteArray, damaged);
    store_->Remember(film_, kMiddleMs, kLengthMs);
    QFile store(storePath_);
    QVERIFY(store.open(QIODevice::ReadOnly));
    const QByteArray entry = store.readAll().split('\n').at(1) + '\n';
    store.close();
    WriteFile(storePath_, damaged.replace("ENTRY", entry));
    QCOMPARE(store_->Find(film_), std::nullopt);

    store_->Remember(film_, kMiddleMs + 1, kLengthMs);
    QCOMPARE(store_->Find(film_), std::optional(kMiddleMs + 1));
  }

  // Someone else's file, or a link, in the store's place could say anything: it is not read, and
  // the next change puts the user's own file in its place without writing into the other.
  void onlyTheUsersOwnStoreIsTrusted_data() {
    QTest::addColumn<bool>("link");
    QTest::newRow("another user's file") << false;
    QTest::newRow("link to a file") << true;
  }
  void onlyTheUsersOwnStoreIsTrusted() {
    QFETCH(bool, link);
    if (!link && ::geteuid() != 0) QSKIP("only root can give a file to another user");
    store_->Remember(film_, kMiddleMs, kLengthMs);
    const QString planted = folder_->filePath("planted");
    QVERIFY(QFile::rename(storePath_, planted));
    if (link) {
      QVERIFY(QFile::link(planted, storePath_));
    } else {
      QVERIFY(QFile::copy(planted, storePath_));
      QCOMPARE(::chown(QFile::encodeName(storePath_).constData(), kOtherUser, kOtherUser), 0);
    }
    QCOMPARE(store_->Find(film_), std::nullopt);

    store_->Remember(film_, kMiddleMs + 1, kLengthMs);
    QCOMPARE(store_->Find(film_), std::optional(kMiddleMs + 1));
    const QFileInfo replaced(storePath_);
    QVERIFY(!replaced.isSymLink());
    QCOMPARE(replaced.ownerId(), ::geteuid());
    QFile plantedFile(planted);
    QVERIFY(plantedFile.open(QIODevice::ReadOnly));
    QVERIFY(plantedFile.readAll().startsWith("kinorama resume positions 1\n"));
  }

  // Two players that close files at the same moment each add theirs to what the other wrote.
  void playersChangingAtOnceKeepEachOthersFiles() {
    constexpr int kFilesEach = 25;
    ResumePositions otherPlayer(storePath_);
    QStringList films;
    for (int index = 0; index < 2 * kFilesEach; ++index) {
      films << folder_->filePath(QString("film%1.mp4").arg(index));
      WriteFile(films.last(), "film");
    }
    const auto rememberEvery = [&](ResumePositions* store, int first) {
      for (int index = first; index < films.size(); index += 2)
        store->Remember(films[index], kMiddleMs, kLengthMs);
    };
    std::thread other(rememberEvery, &otherPlayer, 1);
    rememberEvery(store_.get(), 0);
    other.join();
    for (const QString& film : films) QCOMPARE(store_->Find(film), std::optional(kMiddleMs));
  }

  // What stands in the store's way stays, and the write says why it failed.
  void aFailedWriteSaysWhy_data() {
    QTest::addColumn<QString>("inTheWay");  // relative to the temporary folder
    QTest::addColumn<int>("error");
    QTest::newRow("a folder in the store's place") << "state/kinorama/resume-positions" << EISDIR;
    QTest::newRow("a file in its folder's place") << "state/kinorama" << ENOTDIR;
  }
  void aFailedWriteSaysWhy() {
    QFETCH(QString, inTheWay);
    QFETCH(int, error);
    const QString blocked = folder_->filePath(inTheWay);
    QVERIFY(QDir().mkpath(QFileInfo(blocked).path()));
    if (inTheWay.endsWith("resume-positions")) {
      QVERIFY(QDir().mkpath(blocked));
    } else {
      WriteFile(blocked, "mine");
    }
    const WriteResult result = store_->Remember(film_, kMiddleMs, kLengthMs);
    QVERIFY(!result.Succeeded());
    QCOMPARE(result.Error(), error);
    QCOMPARE(result.Reason(), qt_error_string(error));
    QVERIFY(QFileInfo::exists(blocked));
    QCOMPARE(store_->Find(film_), std::nullopt);
  }

  // A write cut short (the program killed) leaves its new file beside the store: the next write
  // removes it once it is a while old, and nothing else.
  void leftBehindTemporariesAreRemoved_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("ageSeconds");
    QTest::addColumn<bool>("removed");
    const int old = FileBytes::kLeftBehindAfterSeconds + 60;
    QTest::newRow("left behind") << "resume-positions.a1B2c3"
                                 << "file" << old << true;
    QTest::newRow("being written") << "resume-positions.a1B2c3"
                                   << "file" << 0 << false;
    QTest::newRow("just too young") << "resume-positions.a1B2c3"
                                    << "file" << FileBytes::kLeftBehindAfterSeconds - 10 << false;
    QTest::newRow("five letters") << "resume-positions.a1B2c"
                                  << "file" << old << false;
    QTest::newRow("seven letters") << "resume-positions.a1B2c3d"
                                   << "file" << old << false;
    QTest::newRow("not a letter") << "resume-positions.a1B-c3"
                                  << "file" << old << false;
    QTest::newRow("another name") << "kinorama.conf.a1B2c3"
                                  << "file" << old << false;
    QTest::newRow("a folder") << "resume-positions.a1B2c3"
                              << "folder" << old << false;
    QTest::newRow("a link") << "resume-positions.a1B2c3"
                            << "link" << old << false;
  }
  void leftBehindTemporariesAreRemoved() {
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(int, ageSeconds);
    QFETCH(bool, removed);
    const QString path = QFileInfo(storePath_).dir().filePath(name);
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    if (kind == "file") WriteFile(path, "kinorama resume positions 1\n");
    if (kind == "folder") QVERIFY(QDir().mkpath(path));
    if (kind == "link") QVERIFY(QFile::link(film_, path));
    SetAge(path, ageSeconds);
    QVERIFY(store_->Remember(film_, kMiddleMs, kLengthMs).Succeeded());
    QCOMPARE(QFileInfo(path).exists() || QFileInfo(path).isSymLink(), !removed);
    QCOMPARE(store_->Find(film_), std::optional(kMiddleMs));
  }

 private:
  std::unique_ptr<QTemporaryDir> folder_;
  QString film_;
  QString storePath_;
  std::unique_ptr<ResumePositions> store_;
};

QTEST_APPLESS_MAIN(ResumePositionsTest)
#include "ResumePositionsTest.moc"
