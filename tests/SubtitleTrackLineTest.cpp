// SPDX-License-Identifier: GPL-3.0-or-later
// Reading mkvmerge's identify listing and naming the extracted subtitle files.
#include <QtTest>

#include "menu/SubtitleTrackLine.h"

// Checks how one line of the identify listing becomes a track id and a file suffix, and how these
// join a video path to form an output name. The two table tests take their rows from the _data
// function of the same name, which Qt Test runs first. The last test chains both halves: whatever
// Parse accepts goes into OutputPath with awkward video paths, and the result must still lie
// directly in the given folder.
class SubtitleTrackLineTest : public QObject {
  Q_OBJECT

 private slots:
  void parse_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("id");  // empty: the line names no usable track
    QTest::addColumn<QString>("suffix");
    QTest::newRow("srt") << "Track ID 3: subtitles (SubRip/SRT)"
                         << "3"
                         << ".srt";
    QTest::newRow("ass") << "Track ID 12: subtitles (SubStationAlpha)"
                         << "12"
                         << ".srt";
    QTest::newRow("pgs") << "Track ID 5: subtitles (HDMV PGS)"
                         << "5"
                         << ".sup";
    QTest::newRow("vobsub") << "Track ID 2: subtitles (VobSub)"
                            << "2"
                            << ".sup";
    // The codec field says SRT, yet the expected suffix is .sup: PGS also counts when it stands in
    // a later field.
    QTest::newRow("PGS in a later field") << "Track ID 4: subtitles (SRT) [PGS remux]"
                                          << "4"
                                          << ".sup";
    QTest::newRow("video") << "Track ID 0: video (AVC/H.264/MPEG-4p10)"
                           << ""
                           << "";
    // Matching is case-sensitive. This row and the next give no track although their id is
    // readable.
    QTest::newRow("capital type word") << "Track ID 3: Subtitles (SubRip/SRT)"
                                       << ""
                                       << "";
    QTest::newRow("lower-case marker") << "Track id 3: subtitles (SubRip/SRT)"
                                       << ""
                                       << "";
    QTest::newRow("marker without blank") << "Track ID3: subtitles (SubRip/SRT)"
                                          << ""
                                          << "";
    // The path contains "subtitles", but without the track marker the word alone is not enough.
    QTest::newRow("file line") << "File '/films/subtitles.mkv': container: Matroska"
                               << ""
                               << "";
    QTest::newRow("no colon") << "Track ID 3 subtitles"
                              << ""
                              << "";
    // The colon that ends the id has to come after the marker; this one comes before it.
    QTest::newRow("colon before marker") << "x: Track ID 3 subtitles"
                                         << ""
                                         << "";
    QTest::newRow("empty identifier") << "Track ID : subtitles"
                                      << ""
                                      << "";
    // The id becomes part of a file name, so separators and dots in it could lead to another
    // folder. This row and those below expect anything but plain digits to be refused.
    QTest::newRow("parent folder") << "Track ID ../x: subtitles (SRT)"
                                   << ""
                                   << "";
    QTest::newRow("absolute path") << "Track ID /etc/x: subtitles (SRT)"
                                   << ""
                                   << "";
    // Reading only the leading digits would give 3 here; the whole text up to the colon has to be
    // digits.
    QTest::newRow("digits then path") << "Track ID 3/../../x: subtitles (SRT)"
                                      << ""
                                      << "";
    QTest::newRow("option") << "Track ID -3: subtitles (SRT)"
                            << ""
                            << "";
    // The blank is not trimmed away: "3 " is refused as a whole.
    QTest::newRow("blank in identifier") << "Track ID 3 : subtitles (SRT)"
                                         << ""
                                         << "";
    // U+0663 is a digit to QChar::isDigit, so the check has to accept only 0 to 9.
    QTest::newRow("non-ASCII digit") << QString("Track ID \u0663: subtitles (SRT)") << ""
                                     << "";
  }
  void parse() {
    QFETCH(QString, line);
    QFETCH(QString, id);
    QFETCH(QString, suffix);
    const std::optional<SubtitleTrack> track = SubtitleTrackLine::Parse(line);
    // An empty id column stands for no track. The return below then keeps an empty optional from
    // being read.
    QCOMPARE(track.has_value(), !id.isEmpty());
    if (!track) return;
    QCOMPARE(track->id, id);
    QCOMPARE(track->suffix, suffix);
  }

  void outputFileName_data() {
    QTest::addColumn<QString>("videoPath");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("one extension") << "/films/Der Film.mkv"
                                   << "Der Film.track3.srt";
    // Only the part after the last dot goes, so 2020 stays in the name.
    QTest::newRow("several dots") << "/films/Film.2020.mkv"
                                  << "Film.2020.track3.srt";
    QTest::newRow("no dot") << "/films/Film"
                            << "Film.track3.srt";
    // A dot in first place starts no extension; cutting there would leave an empty base name.
    QTest::newRow("leading dot only") << "/films/.film"
                                      << ".film.track3.srt";
    QTest::newRow("dot in folder only") << "/films.d/Film"
                                        << "Film.track3.srt";
    QTest::newRow("trailing dot") << "/films/Film."
                                  << "Film.track3.srt";
    QTest::newRow("relative option-like") << "-Film.mkv"
                                          << "-Film.track3.srt";
    // The last dot is cut and the first stays: "." and ".track3.srt" make an ordinary file name,
    // not a step to the parent.
    QTest::newRow("parent as name") << "/films/.."
                                    << "..track3.srt";
    QTest::newRow("backslash stays a character") << "/films/a\\b.mkv"
                                                 << "a\\b.track3.srt";
  }
  void outputFileName() {
    QFETCH(QString, videoPath);
    QFETCH(QString, fileName);
    QCOMPARE(SubtitleTrackLine::OutputFileName(videoPath, {"3", ".srt"}), fileName);
  }

  // Whatever the listing and the video path hold, the joined file stays in its folder.
  void outputNeverLeavesItsFolder() {
    const QStringList lines = {"Track ID ../../etc/passwd: subtitles", "Track ID 7: subtitles (PGS)",
                               "Track ID /tmp/x: subtitles", "Track ID 0009: subtitles (VobSub)"};
    // Several of these have no usable file name at the end: empty, a bare slash, or only dots.
    const QStringList videoPaths = {"/a/b.mkv", "..", "/a/../..", "-", "/", "", "x/.", "a.b/.", "/a/:..mkv"};
    const QDir folder("/out/0 - Untertitel - 0");
    for (const QString& line : lines) {
      const std::optional<SubtitleTrack> track = SubtitleTrackLine::Parse(line);
      if (!track) continue;
      for (const QString& videoPath : videoPaths) {
        // cleanPath folds "." and ".." away, so the folder compared next is the one the path
        // really ends in.
        const QString joined =
            QDir::cleanPath(SubtitleTrackLine::OutputPath(folder.path(), videoPath, *track));
        QCOMPARE(QFileInfo(joined).dir().path(), folder.path());
      }
    }
  }
};

// No application object is created, so the code tested here must work without one.
QTEST_APPLESS_MAIN(SubtitleTrackLineTest)
#include "SubtitleTrackLineTest.moc"
