// SPDX-License-Identifier: GPL-3.0-or-later
// "Untertitel speichern": the subtitle tracks of the playing file, saved beside it by mkvtoolnix.
#include <QAction>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>

#include "app/MainWindow.h"
#include "menu/SubtitleExtraction.h"
#include "playlist/PlaylistWindow.h"
#include "tests/support/Patience.h"
#include "tests/support/TestMedia.h"
#include "tests/support/WindowFixture.h"

namespace {

// Triggers the save action of a main window and compares what is left on disk and in the notice.
// Most tests put a video into the temporary folder work_, mark it as now playing, trigger the
// action, wait for SubtitleExtractionFinished and then list files and folders. The tools are
// either the installed mkvtoolnix or shell scripts that InstallFakeTools puts into the plugins
// folder and that log their arguments to RunLog. The program has a second role, chosen in main:
// started with kOtherPlayerOption, it is a separate process saving subtitles beside the same
// video.
const QString kOutputFolderName = "0 - Untertitel - 0";
// What a fake extract tool does unless told otherwise: it writes each output file, and the .sub
// beside a VobSub index, as mkvextract does.
const QString kWriteEachOutput =
    "for a in \"$@\"; do case $a in *:*) f=${a#*:}; echo \"track ${a%%:*}\" > \"$f\";"
    " case $f in *.idx) echo sub > \"${f%.idx}.sub\";; esac;; esac; done";
// A fake identify tool's command: the JSON listing of a Matroska file with the tracks given as
// "<id> <codec id> <codec name>" (the name one word).
QString ListingCommand(const QStringList& tracks) {
  // Example: "3 S_TEXT/UTF8 SubRip/SRT" becomes a track with id 3, codec "SubRip/SRT" and codec_id
  // "S_TEXT/UTF8". The split at spaces is why the name must be one word.
  QStringList entries;
  for (const QString& track : tracks) {
    const QStringList fields = track.split(' ');
    entries << QString(R"({"id":%1,"type":"subtitles","codec":"%3","properties":{"codec_id":"%2"}})")
                   .arg(fields[0], fields[1], fields[2]);
  }
  // The JSON stands between single quotes in the shell command, so no field may contain one.
  return "echo '{\"container\":{\"recognized\":true,\"type\":\"Matroska\"},\"tracks\":[" + entries.join(',') +
         "]}'";
}
const QString kListOneSrtTrack = ListingCommand({"3 S_TEXT/UTF8 SubRip/SRT"});
// This test program started with it and a video is another player that saves the video's subtitles
// and goes on until it is killed.
const QByteArray kOtherPlayerOption = "--other-player-saving";

// A file that is missing gives the same empty string as one just created and not yet written, so
// tests can poll for a pid file with isEmpty() alone.
QString ReadText(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Replaces what the file held. It has to return void because QVERIFY leaves the function with a
// plain return when it fails.
void WriteFile(const QString& path, const QByteArray& content, bool executable = false) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(content);
  // Closing writes out the buffer and ends the write access; Linux refuses to execute a file that
  // is still open for writing.
  file.close();
  if (executable) file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
}

// Hidden entries are included so that leftovers with a leading dot show. The list is sorted by
// name, and a folder that does not exist gives an empty one.
QStringList FilesIn(const QString& folder) { return QDir(folder).entryList(QDir::Files | QDir::Hidden); }
// Links to folders are listed like folders, which the tests with a link in a folder's place count
// on.
QStringList FoldersIn(const QString& folder) {
  return QDir(folder).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Alive and not merely a zombie waiting to be reaped.
bool IsAlive(pid_t pid) {
  // The stat line reads like "1234 (sh) S 1 ...". The name in brackets may itself contain brackets
  // or spaces, so the state is taken after the last closing one.
  const QString state = ReadText(QString("/proc/%1/stat").arg(pid)).section(')', -1).trimmed();
  // Signal 0 sends nothing and only asks whether the process exists. The pid must be a real one:
  // 0, which an empty pid file would give, stands for the caller's own process group and would
  // count as alive.
  return ::kill(pid, 0) == 0 && !state.startsWith('Z');
}

// The peak resident size since the peak was last reset: a buffer freed again still shows.
qint64 PeakResidentKilobytes() {
  const QRegularExpression peak(R"(VmHWM:\s+(\d+))");
  return peak.match(ReadText("/proc/self/status")).captured(1).toLongLong();
}

// Writing 5 to clear_refs sets the kernel's peak, VmHWM, back to the present resident size.
void ResetPeakResident() { WriteFile("/proc/self/clear_refs", "5"); }

}  // namespace

class SubtitleExtractionTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QDir(PluginsFolder()).removeRecursively(); }

  void init() {
    QVERIFY(work_.isValid());
    // The window is not shown, which is why Notice asks isHidden() and not isVisible(): no child
    // of a hidden window is visible.
    form_ = MakeMainWindow({.show = false});
  }

  // The order matters: the other player and the window go first, as either may still have a tool
  // at work in the folder that is removed last.
  void cleanup() {
    otherPlayer_.kill();
    otherPlayer_.waitForFinished();
    form_.reset();
    QDir(PluginsFolder()).removeRecursively();
    // QTemporaryDir creates its folder only once, so after emptying it by removal the same path is
    // made again for the next row.
    QVERIFY(QDir(work_.path()).removeRecursively() && QDir().mkpath(work_.path()));
  }

  // The stem in the output names is the video's name without its last ending only: "Film.2020.mkv"
  // gives "Film.2020". The names with a leading "-" or "@" are passed relative, since an absolute
  // path would hide that first character from the tools.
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
    RequireMkvToolNix();
    const QByteArray previousLanguage = qgetenv("LANG");
    // QSKIP and a failed check leave the function early; the guard puts LANG back in those cases
    // too.
    const auto restoreLanguage = qScopeGuard([&] { qputenv("LANG", previousLanguage); });
    if (!language.isEmpty()) {
      qputenv("LANG", language);
      // Asks mkvmerge itself whether it answers in German. Without the locale it would go on in
      // English and the row would pass without testing anything.
      QProcess probe;
      probe.start("mkvmerge", {"--identify", TestMedia::Path("multi.mkv")});
      QVERIFY(probe.waitForFinished());
      if (!probe.readAllStandardOutput().contains("Spur ID")) QSKIP("the German locale is not installed");
    }
    // The extraction writes beside the video, so a copy is used and the folder of test media stays
    // as it is.
    QVERIFY(QFile::copy(TestMedia::Path("multi.mkv"), work_.filePath(videoName)));
    const QString previousFolder = QDir::currentPath();
    // A relative name is resolved against the current folder, so this has to be set before the row
    // is added and the action triggered.
    QDir::setCurrent(work_.path());
    FindPlaylistWindow()->Rows().AppendNowPlaying(relative ? videoName : work_.filePath(videoName));

    Find<QAction>(*form_, "saveSubtitlesAction")->trigger();
    QDir::setCurrent(previousFolder);  // the tools run later: the path is taken as it was at the click
    AwaitEnd();

    const QString output = work_.filePath(kOutputFolderName);
    QCOMPARE(FilesIn(output), QStringList({outputStem + ".track3.srt", outputStem + ".track4.srt"}));
    QVERIFY(ReadText(output + "/" + outputStem + ".track3.srt").contains("Hello subtitles"));
    QVERIFY(ReadText(output + "/" + outputStem + ".track4.srt").contains("Hallo Untertitel"));
    QCOMPARE(FoldersIn(work_.path()), QStringList(kOutputFolderName));  // no scratch folder left
    QCOMPARE(Notice(), "2 Untertiteldateien gespeichert in " + output);
  }

  // Each track under the ending of its codec, its content as the codec has it.
  void realToolsKeepEachTracksFormat_data() {
    QTest::addColumn<QString>("media");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QList<QByteArray>>("starts");  // each file's first bytes, after a byte order mark
    QTest::newRow("SRT, ASS and WebVTT")
        << "formats.mkv" << QStringList({"Film.track1.srt", "Film.track2.ass", "Film.track3.vtt"})
        << QList<QByteArray>(
               {"1\n00:00:00,000 --> 00:00:01,000\nText in three formats", "[Script Info]", "WEBVTT"});
    // One track gives two files here. The length 4 is stated because a literal without it would
    // end at its first zero byte.
    QTest::newRow("VobSub") << "vobsub.mkv" << QStringList({"Film.track1.idx", "Film.track1.sub"})
                            << QList<QByteArray>({"# VobSub index file", QByteArray("\0\0\1\xba", 4)});
  }
  void realToolsKeepEachTracksFormat() {
    QFETCH(QString, media);
    QFETCH(QStringList, files);
    QFETCH(QList<QByteArray>, starts);
    RequireMkvToolNix();
    const QString video = work_.filePath("Film.mkv");
    QVERIFY(QFile::copy(TestMedia::Path(media), video));
    FindPlaylistWindow()->Rows().AppendNowPlaying(video);

    Find<QAction>(*form_, "saveSubtitlesAction")->trigger();
    AwaitEnd();

    const QString output = work_.filePath(kOutputFolderName);
    QCOMPARE(FilesIn(output), files);
    // starts[i] belongs to files[i], so both columns must keep the order by name in which FilesIn
    // returns the files.
    for (qsizetype i = 0; i < files.size(); ++i) {
      QFile file(output + "/" + files[i]);
      QVERIFY(file.open(QIODevice::ReadOnly));
      QByteArray content = file.readAll();
      // The mark is optional for this test: it is cut off where present, so the expected
      // beginnings can be written without it.
      if (content.startsWith("\xef\xbb\xbf")) content.remove(0, 3);
      QVERIFY2(content.startsWith(starts[i]), qPrintable(files[i]));
    }
    QCOMPARE(FoldersIn(work_.path()), QStringList(kOutputFolderName));
    QCOMPARE(Notice(), QString("%1 Untertiteldateien gespeichert in %2").arg(files.size()).arg(output));
  }

  // Nothing mkvextract can write: no folder at all.
  void realToolsWithoutTrackToWrite_data() {
    QTest::addColumn<QString>("media");
    QTest::addColumn<QString>("notice");
    QTest::newRow("MP4 with a text track") << "text.mp4"
                                           << "Keine Untertitel gespeichert: keine Matroska-Datei";
    QTest::newRow("no subtitle track") << "clip.mp4"
                                       << "Keine Untertitel gespeichert: keine Matroska-Datei";
    QTest::newRow("Matroska without subtitles") << "plain.mkv"
                                                << "Keine Untertitel gespeichert: keine Untertitelspuren";
  }
  void realToolsWithoutTrackToWrite() {
    QFETCH(QString, media);
    QFETCH(QString, notice);
    RequireMkvToolNix();
    const QString video = work_.filePath(media);
    QVERIFY(QFile::copy(TestMedia::Path(media), video));
    FindPlaylistWindow()->Rows().AppendNowPlaying(video);

    Find<QAction>(*form_, "saveSubtitlesAction")->trigger();
    AwaitEnd();

    // Neither the output folder nor a scratch folder may be there, hidden ones included.
    QCOMPARE(FoldersIn(work_.path()), QStringList());
    QCOMPARE(Notice(), notice);
  }

  // Someone who can write into the video's folder plants a link under an output name.
  void plantedLinkIsReplacedNotWrittenThrough() {
    RequireMkvToolNix();
    const QString video = work_.filePath("Film.mkv");
    QVERIFY(QFile::copy(TestMedia::Path("multi.mkv"), video));
    const QString output = work_.filePath(kOutputFolderName);
    QVERIFY(QDir().mkpath(output));
    const QString usersFile = work_.filePath("notes.txt");
    WriteFile(usersFile, "the user's own text");
    // The link carries the very name that track 3 will be saved under and leads to notes.txt;
    // writing through it would overwrite that file.
    QVERIFY(QFile::link(usersFile, output + "/Film.track3.srt"));
    FindPlaylistWindow()->Rows().AppendNowPlaying(video);

    Find<QAction>(*form_, "saveSubtitlesAction")->trigger();
    AwaitEnd();

    QCOMPARE(ReadText(usersFile), QString("the user's own text"));
    const QFileInfo written(output + "/Film.track3.srt");
    // isFile() follows links and would be true for a link to a file as well, so isSymLink() has to
    // be asked too.
    QVERIFY(!written.isSymLink() && written.isFile());
    QVERIFY(ReadText(written.filePath()).contains("Hello subtitles"));
  }

  // Here the output folder itself is a link. The save is refused with a reason, the folder it
  // leads to stays empty, and no scratch folder is left beside the video.
  void outputFolderThatIsALinkGetsNothing() {
    RequireMkvToolNix();
    const QString video = work_.filePath("Film.mkv");
    QVERIFY(QFile::copy(TestMedia::Path("multi.mkv"), video));
    const QString elsewhere = work_.filePath("elsewhere");
    QVERIFY(QDir().mkpath(elsewhere));
    QVERIFY(QFile::link(elsewhere, work_.filePath(kOutputFolderName)));
    FindPlaylistWindow()->Rows().AppendNowPlaying(video);

    Find<QAction>(*form_, "saveSubtitlesAction")->trigger();
    AwaitEnd();

    QCOMPARE(FilesIn(elsewhere), QStringList());
    QCOMPARE(FoldersIn(work_.path()), QStringList({kOutputFolderName, "elsewhere"}));
    QCOMPARE(Notice(), "Keine Untertitel gespeichert: „" + kOutputFolderName +
                           "“ ist ein Link oder nicht der eigene Ordner");
  }

  void fakeListing_data() {
    QTest::addColumn<QString>("identifyCommand");
    QTest::addColumn<QStringList>("extractArguments");  // empty: the extract tool must not run
    QTest::addColumn<QStringList>("written");
    QTest::addColumn<QString>("notice");  // "<folder>" for the output folder
    QTest::newRow("each codec its endings")
        << ListingCommand({"5 S_HDMV/PGS HDMV_PGS", "2 S_VOBSUB VobSub", "7 S_TEXT/UTF8 SubRip/SRT",
                           "8 S_TEXT/ASS SubStationAlpha", "9 S_TEXT/SSA SubStationAlpha",
                           "10 S_TEXT/WEBVTT WebVTT", "11 S_TEXT/USF USF"})
        << QStringList({"5:Der Film.track5.sup", "2:Der Film.track2.idx", "7:Der Film.track7.srt",
                        "8:Der Film.track8.ass", "9:Der Film.track9.ssa", "10:Der Film.track10.vtt",
                        "11:Der Film.track11.usf"})
        << QStringList({"Der Film.track10.vtt", "Der Film.track11.usf", "Der Film.track2.idx",
                        "Der Film.track2.sub", "Der Film.track5.sup", "Der Film.track7.srt",
                        "Der Film.track8.ass", "Der Film.track9.ssa"})
        << "8 Untertiteldateien gespeichert in <folder>";
    QTest::newRow("codec mkvextract cannot write")
        << ListingCommand({"3 S_DVBSUB DVBSub", "4 S_TEXT/UTF8 SubRip/SRT"})
        << QStringList({"4:Der Film.track4.srt"}) << QStringList({"Der Film.track4.srt"})
        << "1 Untertiteldatei gespeichert in <folder>\n"
           "Spur 3 (DVBSub) nicht gespeichert: mkvextract kann dieses Format nicht schreiben";
    // With nothing saved there is no count in the notice, only the reason for each track.
    QTest::newRow("only codecs mkvextract cannot write")
        << ListingCommand({"3 S_DVBSUB DVBSub"}) << QStringList() << QStringList()
        << "Spur 3 (DVBSub) nicht gespeichert: mkvextract kann dieses Format nicht schreiben";
    // The track has a codec id that is written in other rows, so it is the container type alone
    // that rules it out.
    QTest::newRow("not Matroska")
        << R"(echo '{"container":{"recognized":true,"type":"QuickTime/MP4"},"tracks":[{"id":1,"type":"subtitles",)"
           R"("codec":"TX3G","properties":{"codec_id":"S_TEXT/UTF8"}}]}')"
        << QStringList() << QStringList() << "Keine Untertitel gespeichert: keine Matroska-Datei";
    // Output that is not JSON ends in the same notice as a foreign container.
    QTest::newRow("no listing") << "echo 'Track ID 3: subtitles (SubRip/SRT)'" << QStringList()
                                << QStringList() << "Keine Untertitel gespeichert: keine Matroska-Datei";
    // The listing is complete and valid; the exit status alone makes it unusable.
    QTest::newRow("identify fails") << kListOneSrtTrack + "; exit 2" << QStringList() << QStringList()
                                    << "Keine Untertitel gespeichert: mkvmerge ist gescheitert";
    // An id becomes part of a file name and of an argument, so text such as "../x" and negative
    // numbers are passed over. No track is left after that, hence the notice about missing
    // subtitle tracks.
    QTest::newRow("identifier not a number")
        << R"(echo '{"container":{"type":"Matroska"},"tracks":[{"id":"../x","type":"subtitles",)"
           R"("codec":"SRT","properties":{"codec_id":"S_TEXT/UTF8"}},{"id":-3,"type":"subtitles",)"
           R"("codec":"SRT","properties":{"codec_id":"S_TEXT/UTF8"}}]}')"
        << QStringList() << QStringList() << "Keine Untertitel gespeichert: keine Untertitelspuren";
  }
  void fakeListing() {
    QFETCH(QString, identifyCommand);
    QFETCH(QStringList, extractArguments);
    QFETCH(QStringList, written);
    QFETCH(QString, notice);
    InstallFakeTools(identifyCommand);
    const QString video = work_.filePath("Der Film.mkv");
    WriteFile(video, "not really Matroska");
    FindPlaylistWindow()->Rows().AppendNowPlaying(video);
    // A second row that is not playing: its path must not turn up in the logged arguments.
    FindPlaylistWindow()->Rows().Append(work_.filePath("other.mkv"));

    Find<QAction>(*form_, "saveSubtitlesAction")->trigger();
    AwaitEnd();

    // The log holds the tool's name, one argument per entry and a closing "--" for each run, so
    // comparing the whole list also rules out further runs.
    QStringList expectedRuns = {"mkvmerge", "--identification-format", "json", "--identify", video, "--"};
    if (!extractArguments.isEmpty())
      expectedRuns << "mkvextract"
                   << "tracks" << video << extractArguments << "--";
    QCOMPARE(RunsWithScratchFolderLeftOut(), expectedRuns);
    QCOMPARE(FilesIn(work_.filePath(kOutputFolderName)), written);
    QCOMPARE(Notice(), QString(notice).replace("<folder>", work_.filePath(kOutputFolderName)));
  }

  // A run for several tracks that fails is tried again track by track: the track that fails
  // costs only itself.
  void failingTrackKeepsTheOthers() {
    // The script writes its files first and then fails if track 4 is among the arguments, so a
    // file for track 4 exists in the scratch folder and still must not be kept. The runs are 3+4+5
    // (fails), 3, 4 (fails) and 5.
    InstallFakeTools(ListingCommand({"3 S_TEXT/UTF8 SubRip/SRT", "4 S_TEXT/ASS SubStationAlpha",
                                     "5 S_TEXT/WEBVTT WebVTT"}),
                     kWriteEachOutput + "\ncase \"$*\" in *' 4:'*) exit 2;; esac");
    const QString video = work_.filePath("Film.mkv");
    WriteFile(video, "x");
    FindPlaylistWindow()->Rows().AppendNowPlaying(video);

    Find<QAction>(*form_, "saveSubtitlesAction")->trigger();
    AwaitEnd();

    const QString output = work_.filePath(kOutputFolderName);
    QCOMPARE(FilesIn(output), QStringList({"Film.track3.srt", "Film.track5.vtt"}));
    QCOMPARE(ReadText(RunLog()).count("mkvextract"), 4);  // all three, then each alone
    QCOMPARE(Notice(), "2 Untertiteldateien gespeichert in " + output +
                           "\nSpur 4 (SubStationAlpha) nicht gespeichert: mkvextract ist gescheitert");
    QCOMPARE(FoldersIn(work_.path()), QStringList(kOutputFolderName));
  }

  // Something other than a folder stands at the output folder's name: that is the reason given.
  void fileAtTheOutputFolder() {
    InstallFakeTools(kListOneSrtTrack);
    const QString video = work_.filePath("Film.mkv");
    WriteFile(video, "x");
    WriteFile(work_.filePath(kOutputFolderName), "a file");
    FindPlaylistWindow()->Rows().AppendNowPlaying(video);

    Find<QAction>(*form_, "saveSubtitlesAction")->trigger();
    AwaitEnd();

    QCOMPARE(Notice(), "Keine Untertitel gespeichert: „" + kOutputFolderName + "“ ist kein Ordner");
    QCOMPARE(ReadText(work_.filePath(kOutputFolderName)), QString("a file"));
  }

  // The listing names a track, but the extract tool writes nothing, or fails after writing (its
  // files may be cut short): no folder.
  void extractWithoutResultLeavesNoFolder_data() {
    QTest::addColumn<QString>("extractCommand");
    QTest::addColumn<QString>("notice");
    QTest::newRow("writes nothing") << "true"
                                    << "Keine Untertitel gespeichert: mkvextract hat nichts geschrieben";
    QTest::newRow("fails after writing")
        << kWriteEachOutput + "; exit 1"
        << "Spur 3 (SubRip/SRT) nicht gespeichert: mkvextract ist gescheitert";
    // The script's shell kills itself with the signal, which is reported as a crash and not as an
    // exit with a failure status.
    QTest::newRow("killed by a signal") << kWriteEachOutput + "; kill -SEGV $$"
                                        << "Spur 3 (SubRip/SRT) nicht gespeichert: mkvextract ist abgestürzt";
  }
  void extractWithoutResultLeavesNoFolder() {
    QFETCH(QString, extractCommand);
    QFETCH(QString, notice);
    InstallFakeTools(kListOneSrtTrack, extractCommand);
    const QString video = work_.filePath("Film.mkv");
    WriteFile(video, "x");
    FindPlaylistWindow()->Rows().AppendNowPlaying(video);

    Find<QAction>(*form_, "saveSubtitlesAction")->trigger();
    AwaitEnd();

    // With a single track there is nothing to split up, so the failed run is not repeated.
    QCOMPARE(ReadText(RunLog()).count("mkvextract"), 1);
    QCOMPARE(FoldersIn(work_.path()), QStringList());
    QCOMPARE(Notice(), notice);
  }

  void nothingHappens_data() {
    QTest::addColumn<bool>("marked");
    QTest::addColumn<bool>("videoExists");
    QTest::addColumn<bool>("extractToolFound");
    QTest::addColumn<QString>("notice");
    // Without a row marked as playing the action does nothing and shows no message at all.
    QTest::newRow("no row now playing") << false << true << true << "";
    QTest::newRow("video missing") << true << false << true
                                   << "Keine Untertitel gespeichert: die Datei fehlt";
    QTest::newRow("extract tool missing")
        << true << true << false << "Keine Untertitel gespeichert: mkvtoolnix fehlt";
  }
  void nothingHappens() {
    QFETCH(bool, marked);
    QFETCH(bool, videoExists);
    QFETCH(bool, extractToolFound);
    QFETCH(QString, notice);
    InstallFakeTools(kListOneSrtTrack);
    // mkvmerge stays in place, yet the missing log below shows that it is not run either: both
    // tools must be found before the first one starts.
    if (!extractToolFound) QVERIFY(QFile::remove(PluginsFolder() + "/mkvextract"));
    const QString video = work_.filePath("Film.mkv");
    if (videoExists) WriteFile(video, "x");
    // Append leaves the row unmarked, unlike AppendNowPlaying in the other tests; MarkOnly(0) then
    // marks it where the row asks for that.
    FindPlaylistWindow()->Rows().Append(video);
    if (marked) FindPlaylistWindow()->Rows().MarkOnly(0);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", work_.path().toUtf8());  // the system's mkvtoolnix out of reach

    Find<QAction>(*form_, "saveSubtitlesAction")->trigger();
    // Restored before the checks, because a failing check returns from the function at once.
    qputenv("PATH", path);

    // Asked directly instead of through AwaitEnd, which expects a run to be under way.
    QVERIFY(!Find<SubtitleExtraction>(*form_, "subtitleExtractor")->IsRunning());
    QVERIFY(!QFileInfo::exists(RunLog()));
    QVERIFY(!QFileInfo::exists(work_.filePath(kOutputFolderName)));
    QCOMPARE(Notice(), notice);
  }

  // The window goes on while the extract tool hangs; the tool ends with all it started, and its
  // scratch folder goes, at the time limit or when the window is closed.
  void hangingToolIsStoppedWithItsChildren_data() {
    QTest::addColumn<bool>("closeWindow");
    QTest::newRow("time limit") << false;
    QTest::newRow("window closed") << true;
  }
  void hangingToolIsStoppedWithItsChildren() {
    QFETCH(bool, closeWindow);
    const QString toolPid = work_.filePath("tool.pid");
    const QString childPid = work_.filePath("child.pid");
    // The script starts a child in the background, records both pids and waits. Ending only the
    // script would leave the sleep running, which the check on the child would show.
    InstallFakeTools(kListOneSrtTrack,
                     "sleep 600 & echo $! > '" + childPid + "'; echo $$ > '" + toolPid + "'; wait");
    const QString video = work_.filePath("Film.mkv");
    WriteFile(video, "x");
    FindPlaylistWindow()->Rows().AppendNowPlaying(video);
    // When the window is to be closed the usual limit stays, so that closing is what ends the
    // tool; otherwise 5 seconds keep the test short.
    Find<SubtitleExtraction>(*form_, "subtitleExtractor")
        ->SetTimeLimit(closeWindow ? ExternalTool::kTimeLimitMs : 5000);
    QSignalSpy finished(Find<SubtitleExtraction>(*form_, "subtitleExtractor"),
                        &SubtitleExtraction::SubtitleExtractionFinished);

    Find<QAction>(*form_, "saveSubtitlesAction")->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!ReadText(toolPid).isEmpty() && !ReadText(childPid).isEmpty(), kPatienceMs);
    const pid_t tool = ReadText(toolPid).toInt();
    const pid_t child = ReadText(childPid).toInt();
    QVERIFY(IsAlive(tool) && IsAlive(child));                 // the click has returned while the tool runs
    Find<QAction>(*form_, "saveSubtitlesAction")->trigger();  // does nothing while the first run goes on

    if (closeWindow) {
      form_.reset();
    } else {
      // One signal for two clicks: the second click neither started a run nor reported an end.
      QVERIFY(finished.wait(kPatienceMs) && finished.size() == 1);
      QCOMPARE(Notice(), "Spur 3 (SubRip/SRT) nicht gespeichert: mkvextract brauchte zu lange");
    }
    // Polled because a process may take a moment to disappear after it has been told to end.
    QTRY_VERIFY_WITH_TIMEOUT(!IsAlive(tool) && !IsAlive(child), kPatienceMs);
    const QString runs = ReadText(RunLog());
    // One run of each tool makes two; a second saving would have logged more.
    QCOMPARE(runs.count("mkvmerge") + runs.count("mkvextract"), 2);  // no second run
    QCOMPARE(FoldersIn(work_.path()), QStringList());
  }

  // Another player saves the same video's subtitles; its extract tool writes its file, then hangs.
  // Its scratch folder stays while it runs. Killed, the player takes its tool along, and the folder
  // it leaves goes at the next saving beside the video, but never through a link in its place.
  void otherPlayersScratchFolder_data() {
    QTest::addColumn<bool>("killed");
    QTest::addColumn<bool>("replacedByLink");
    QTest::newRow("player running") << false << false;
    QTest::newRow("player killed") << true << false;
    QTest::newRow("link to a killed player's folder") << true << true;
  }
  void otherPlayersScratchFolder() {
    QFETCH(bool, killed);
    QFETCH(bool, replacedByLink);
    const QString hang = work_.filePath("hang");
    const QString toolPid = work_.filePath("tool.pid");
    WriteFile(hang, "");
    // exec puts sleep in the shell's place under the same pid, so the recorded pid is that of the
    // hanging process itself.
    const QString hangWhileMarked =
        "if [ -e '" + hang + "' ]; then echo $$ > '" + toolPid + "'; exec sleep 600; fi";
    InstallFakeTools(kListOneSrtTrack, kWriteEachOutput + "\n" + hangWhileMarked);
    const QString video = work_.filePath("Film.mkv");
    WriteFile(video, "x");
    otherPlayer_.start(QCoreApplication::applicationFilePath(), {kOtherPlayerOption, video});
    QTRY_VERIFY_WITH_TIMEOUT(!ReadText(toolPid).isEmpty(), kPatienceMs);
    const pid_t tool = ReadText(toolPid).toInt();
    // While the tool hangs, the scratch folder is the one folder expected here. value(0) gives an
    // empty name if there is none, where an index would be out of range.
    const QString scratch = FoldersIn(work_.path()).value(0);
    const QStringList scratchFiles = FilesIn(work_.filePath(scratch));
    if (killed) {
      // The player gets no chance to tidy up after this kill, yet its tool has to end and its
      // scratch folder stays behind for the next saving to find.
      otherPlayer_.kill();
      QTRY_VERIFY_WITH_TIMEOUT(!IsAlive(tool), 10000);
    }
    if (replacedByLink) {
      // The folder moves to another name and a link takes its old one, so a removal that followed
      // the link would empty "elsewhere".
      QVERIFY(QDir(work_.path()).rename(scratch, "elsewhere"));
      QVERIFY(QFile::link(work_.filePath("elsewhere"), work_.filePath(scratch)));
    }
    QVERIFY(QFile::remove(hang));
    FindPlaylistWindow()->Rows().AppendNowPlaying(video);

    Find<QAction>(*form_, "saveSubtitlesAction")->trigger();
    AwaitEnd();

    QCOMPARE(FilesIn(work_.filePath(kOutputFolderName)), QStringList("Film.track3.srt"));
    // Left at the end: output and scratch folder while the other player runs; only the output
    // folder once it is killed; output folder, link and "elsewhere" if the link was put in place.
    QStringList expectedFolders = {kOutputFolderName};
    if (!killed || replacedByLink) expectedFolders << scratch;
    if (replacedByLink) expectedFolders << "elsewhere";
    // entryList and sort() may order names differently, so both lists go through the same sort
    // before they are compared.
    expectedFolders.sort();
    QStringList folders = FoldersIn(work_.path());
    folders.sort();
    QCOMPARE(folders, expectedFolders);
    // Also reads through the link in the last row, so the files in "elsewhere" must still be
    // there.
    if (expectedFolders.contains(scratch)) QCOMPARE(FilesIn(work_.filePath(scratch)), scratchFiles);
  }

  // A tool that writes without end is stopped at 1 MB of output, and its listing is not used.
  void floodingToolIsStoppedEarly() {
    const QString toolPid = work_.filePath("tool.pid");
    // A valid listing comes first, then 300 MB of zero bytes. exec keeps the recorded pid, so the
    // check at the end looks at the process that writes.
    InstallFakeTools("echo $$ > '" + toolPid + "'; " + kListOneSrtTrack +
                     "; exec head -c 300000000 /dev/zero");
    const QString video = work_.filePath("Film.mkv");
    WriteFile(video, "x");
    FindPlaylistWindow()->Rows().AppendNowPlaying(video);
    // Without this the peak of an earlier test could already be higher and hide any growth in this
    // one.
    ResetPeakResident();
    const qint64 before = PeakResidentKilobytes();

    Find<QAction>(*form_, "saveSubtitlesAction")->trigger();
    AwaitEnd();  // long before the time limit

    // 64 * 1024 kB is 64 MB: far more than the 1 MB that may be read, and far less than the 300 MB
    // that collecting all the output would take.
    QVERIFY2(PeakResidentKilobytes() - before < 64 * 1024,
             qPrintable(QString("grew by %1 kB").arg(PeakResidentKilobytes() - before)));
    QTRY_VERIFY_WITH_TIMEOUT(!IsAlive(ReadText(toolPid).toInt()), kPatienceMs);
    QVERIFY(!ReadText(RunLog()).contains("mkvextract"));
    QCOMPARE(FoldersIn(work_.path()), QStringList());
    QCOMPARE(Notice(), "Keine Untertitel gespeichert: mkvmerge schrieb zu viel");
  }

 private:
  static QString PluginsFolder() { return QCoreApplication::applicationDirPath() + "/plugins"; }
  // Lies in work_ and goes with it in cleanup, so the counts of runs start at zero for each row.
  QString RunLog() const { return work_.filePath("runs.log"); }

  // A missing mkvtoolnix counts as a failure and not as a skip, unlike the missing German locale.
  static void RequireMkvToolNix() {
    QVERIFY2(!QStandardPaths::findExecutable("mkvmerge").isEmpty(), "mkvtoolnix is not installed");
  }

  // The message over the video, while it is shown.
  QString Notice() const {
    // An empty result means that no notice is on show; the message is read from the label's
    // accessible name.
    auto* notice = Find<QLabel>(*form_, "VideoNotice");
    return notice->isHidden() ? QString() : notice->accessibleName();
  }

  // Call it straight after the trigger, with no event loop in between. The spy is connected only
  // here, and the check on IsRunning() makes sure the end has not come before it could listen.
  void AwaitEnd() {
    QSignalSpy finished(Find<SubtitleExtraction>(*form_, "subtitleExtractor"),
                        &SubtitleExtraction::SubtitleExtractionFinished);
    QVERIFY(Find<SubtitleExtraction>(*form_, "subtitleExtractor")->IsRunning());
    QVERIFY(finished.wait(kPatienceMs));
  }

  // The logged runs, each extract argument with its scratch folder, which must lie in the video's
  // folder, left out: "<id>:<file name>".
  QStringList RunsWithScratchFolderLeftOut() const {
    // "^" has to match at each line of the log, hence the multiline option. "3:<work
    // folder>/.Kinorama-ab/Film.track3.srt" becomes "3:Film.track3.srt"; a scratch folder anywhere
    // else does not match, stays in the text and makes the comparison fail.
    const QRegularExpression scratch(
        "^(\\d+):" + QRegularExpression::escape(work_.path()) + "/\\.Kinorama-[^/]+/",
        QRegularExpression::MultilineOption);
    return ReadText(RunLog()).replace(scratch, "\\1:").split('\n', Qt::SkipEmptyParts);
  }

  // Stand-ins beside the executable that log their arguments. The identify one then runs the
  // given shell command; the extract one, unless told otherwise, writes each output file.
  void InstallFakeTools(const QString& identifyCommand, const QString& extractCommand = kWriteEachOutput) {
    QVERIFY(QDir().mkpath(PluginsFolder()));
    // The braces send the output of all three commands to the log with one redirection. printf
    // puts each argument on a line of its own, so a path with spaces such as "Der Film.mkv" stays
    // one entry.
    const QString log =
        "{ echo $(basename \"$0\"); printf '%s\\n' \"$@\"; echo --; } >> '" + RunLog() + "'\n";
    WriteFile(PluginsFolder() + "/mkvmerge", ("#!/bin/sh\n" + log + identifyCommand + "\n").toUtf8(), true);
    WriteFile(PluginsFolder() + "/mkvextract", ("#!/bin/sh\n" + log + extractCommand + "\n").toUtf8(), true);
  }

  // Declared first and therefore destroyed last, after the window and the other player that use
  // the folder.
  QTemporaryDir work_;
  std::unique_ptr<MainWindow> form_;
  QProcess otherPlayer_;
};

// Written out instead of QTEST_MAIN because the arguments decide between two roles.
int main(int argc, char* argv[]) {
  // Needs exactly the option and a video path; other arguments go on to Qt Test as usual.
  if (argc == 3 && argv[1] == kOtherPlayerOption) {
    QCoreApplication application(argc, argv);
    SubtitleExtraction extraction;
    extraction.Start(QString::fromLocal8Bit(argv[2]));
    // Nothing here ends the event loop when the saving is done, so the process stays until the
    // test kills it.
    return application.exec();
  }
  // Must exist before the test object, and outlives it, since locals are destroyed in reverse
  // order.
  QApplication application(argc, argv);
  SubtitleExtractionTest test;
  return QTest::qExec(&test, argc, argv);
}
#include "SubtitleExtractionTest.moc"
