// "Untertitel speichern": the subtitle tracks of the playing file, saved beside it by mkvtoolnix.
#include <QAction>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QProcess>
#include <QScopeGuard>
#include <QtTest>

#include "app/TForm1.h"
#include "platform/ExternalTool.h"
#include "playlist/TForm2.h"
#include "tests/support/TestMedia.h"

namespace {

const QString kOutputFolderName = "0 - Untertitel - 0";

QString ReadText(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void WriteFile(const QString& path, const QByteArray& content, bool executable = false) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(content);
  file.close();
  if (executable) file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
}

QStringList FilesIn(const QString& folder) { return QDir(folder).entryList(QDir::Files | QDir::Hidden); }

}  // namespace

class SubtitleExtractionTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QDir(PluginsFolder()).removeRecursively(); }

  void init() {
    QVERIFY(work_.isValid());
    form_ = std::make_unique<TForm1>(TForm1::Setup{.arguments = QStringList()});
  }

  void cleanup() {
    form_.reset();
    QDir(PluginsFolder()).removeRecursively();
    QVERIFY(QDir(work_.path()).removeRecursively() && QDir().mkpath(work_.path()));
  }

  void realToolsWriteTheSubtitleText_data() {
    QTest::addColumn<QString>("videoName");
    QTest::addColumn<bool>("relative");
    QTest::addColumn<QString>("outputStem");
    QTest::addColumn<QByteArray>("language");  // the user's LANG; empty = as the test runs
    QTest::newRow("several dots") << "Film.2020.mkv" << false << "Film.2020" << QByteArray();
    QTest::newRow("no dot") << "Film" << false << "Film" << QByteArray();
    QTest::newRow("relative, option-like") << "-Film.mkv" << true << "-Film" << QByteArray();
    QTest::newRow("relative, option file-like") << "@Film.mkv" << true << "@Film" << QByteArray();
    // mkvmerge speaks German there ("Spur ID 3: Untertitel"); the lines are read in English.
    QTest::newRow("German desktop") << "Film.mkv" << false << "Film" << QByteArray("de_DE.UTF-8");
  }
  void realToolsWriteTheSubtitleText() {
    QFETCH(QString, videoName);
    QFETCH(bool, relative);
    QFETCH(QString, outputStem);
    QFETCH(QByteArray, language);
    QVERIFY2(!QStandardPaths::findExecutable("mkvmerge").isEmpty(), "mkvtoolnix is not installed");
    const QByteArray previousLanguage = qgetenv("LANG");
    const auto restoreLanguage = qScopeGuard([&] { qputenv("LANG", previousLanguage); });
    if (!language.isEmpty()) {
      qputenv("LANG", language);
      QProcess probe;
      probe.start("mkvmerge", {"--identify", TestMedia::Path("multi.mkv")});
      QVERIFY(probe.waitForFinished());
      if (!probe.readAllStandardOutput().contains("Spur ID")) QSKIP("the German locale is not installed");
    }
    QVERIFY(QFile::copy(TestMedia::Path("multi.mkv"), work_.filePath(videoName)));
    const QString previousFolder = QDir::currentPath();
    QDir::setCurrent(work_.path());
    form_->Form2->Rows().AppendNowPlaying(relative ? videoName : work_.filePath(videoName));

    form_->MenuUntertitelSpeichern->trigger();
    QDir::setCurrent(previousFolder);

    const QString output = work_.filePath(kOutputFolderName);
    QCOMPARE(FilesIn(output), QStringList({outputStem + ".track3.srt", outputStem + ".track4.srt"}));
    QVERIFY(ReadText(output + "/" + outputStem + ".track3.srt").contains("Hello subtitles"));
    QVERIFY(ReadText(output + "/" + outputStem + ".track4.srt").contains("Hallo Untertitel"));
  }

  void fakeListing_data() {
    QTest::addColumn<QString>("listing");
    QTest::addColumn<QStringList>("extractArguments");  // empty: the extract tool must not run
    const QString output = work_.filePath(kOutputFolderName) + "/";
    QTest::newRow("words in the wrong case")
        << "Track ID 3: Subtitles (SubRip/SRT)\ntrack ID 4: subtitles (SubRip/SRT)\n"
        << QStringList();
    QTest::newRow("subtitles without marker")
        << "File '/films/subtitles.mkv': container: Matroska\nAttachment subtitles: 1\n"
        << QStringList();
    QTest::newRow("identifier leaving the folder")
        << "Track ID ../x: subtitles (SubRip/SRT)\nTrack ID /tmp/y: subtitles (PGS)\n"
        << QStringList();
    QTest::newRow("tracks in listing order")
        << "File 'Der Film.mkv': container: Matroska\nTrack ID 0: video (AVC)\nTrack ID 5: subtitles (HDMV "
           "PGS)\n"
           "Track ID 2: subtitles (VobSub)\nTrack ID 7: subtitles (SubRip/SRT)\r\nGlobal tags: 1 entry\n"
        << QStringList({"5:" + output + "Der Film.track5.sup", "2:" + output + "Der Film.track2.sup",
                        "7:" + output + "Der Film.track7.srt"});
  }
  void fakeListing() {
    QFETCH(QString, listing);
    QFETCH(QStringList, extractArguments);
    InstallFakeTools(listing.toUtf8());
    const QString video = work_.filePath("Der Film.mkv");
    WriteFile(video, "not really Matroska");
    form_->Form2->Rows().Append(video, PlaylistRows::kNowPlaying);
    form_->Form2->Rows().Append(work_.filePath("other.mkv"), PlaylistRows::kNowPlaying);

    form_->MenuUntertitelSpeichern->trigger();

    QStringList expectedRuns = {"mkvmerge", "--identify", video, "--"};
    if (!extractArguments.isEmpty())
      expectedRuns << "mkvextract"
                   << "tracks" << video << extractArguments << "--";
    QCOMPARE(ReadText(RunLog()).split('\n', Qt::SkipEmptyParts), expectedRuns);
    QVERIFY(QFileInfo(work_.filePath(kOutputFolderName)).isDir());
  }

  void nothingHappens_data() {
    QTest::addColumn<bool>("marked");
    QTest::addColumn<bool>("videoExists");
    QTest::addColumn<bool>("extractToolFound");
    QTest::newRow("no row now playing") << false << true << true;
    QTest::newRow("video missing") << true << false << true;
    QTest::newRow("extract tool missing") << true << true << false;
  }
  void nothingHappens() {
    QFETCH(bool, marked);
    QFETCH(bool, videoExists);
    QFETCH(bool, extractToolFound);
    InstallFakeTools("Track ID 3: subtitles (SubRip/SRT)\n");
    if (!extractToolFound) QVERIFY(QFile::remove(PluginsFolder() + "/mkvextract"));
    const QString video = work_.filePath("Film.mkv");
    if (videoExists) WriteFile(video, "x");
    form_->Form2->Rows().Append(video, marked ? PlaylistRows::kNowPlaying : PlaylistRows::kNoImage);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", work_.path().toUtf8());  // the system's mkvtoolnix out of reach

    form_->MenuUntertitelSpeichern->trigger();
    qputenv("PATH", path);

    QVERIFY(!QFileInfo::exists(RunLog()));
    QVERIFY(!QFileInfo::exists(work_.filePath(kOutputFolderName)));
  }

  void toolThatNeverEndsIsStopped() {
    const QString tool = work_.filePath("hangs");
    WriteFile(tool, "#!/bin/sh\necho started\nexec sleep 60\n", true);
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(ExternalTool::Run(tool, {}, 500), QByteArray("started\n"));
    QVERIFY(clock.elapsed() < 30000);
  }

 private:
  static QString PluginsFolder() { return QCoreApplication::applicationDirPath() + "/plugins"; }
  QString RunLog() const { return work_.filePath("runs.log"); }

  // Stand-ins beside the executable that log their arguments; the identify one prints the listing.
  void InstallFakeTools(const QByteArray& listing) {
    QVERIFY(QDir().mkpath(PluginsFolder()));
    const QString listingFile = work_.filePath("listing.txt");
    WriteFile(listingFile, listing);
    for (const QString& name : {"mkvmerge", "mkvextract"}) {
      QString script =
          "#!/bin/sh\n{ echo " + name + "; printf '%s\\n' \"$@\"; echo --; } >> '" + RunLog() + "'\n";
      if (name == "mkvmerge") script += "cat '" + listingFile + "'\n";
      WriteFile(PluginsFolder() + "/" + name, script.toUtf8(), true);
    }
  }

  QTemporaryDir work_;
  std::unique_ptr<TForm1> form_;
};

QTEST_MAIN(SubtitleExtractionTest)
#include "SubtitleExtractionTest.moc"
