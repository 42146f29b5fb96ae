// SPDX-License-Identifier: GPL-3.0-or-later
// Reading mkvmerge's JSON identify listing and naming the files each subtitle track is written to.
#include <QtTest>

#include "playback/SubtitleTrackListing.h"

namespace {

// Feeds handmade JSON listings to SubtitleTrackListing::Parse, and handmade tracks to
// SubtitleFileNames, and compares what comes back with tables of expected values. Listing wraps
// the tracks that Track writes, so a row can bend one part of the JSON and leave the rest valid.
// The two functions are tested apart: the file name rows never go through the parser. Both tests
// pair a _data method, which holds the rows, with a body that Qt Test runs once for a row.
QByteArray Listing(const QByteArray& containerType, const QByteArray& tracks) {
  return R"({"container":{"recognized":true,"type":")" + containerType + R"("},"tracks":[)" + tracks + "]}";
}

// The id goes in without quotes, so the row decides its JSON type: 3 is a number, "\"../x\"" a
// string. The type and the codec id are quoted here.
QByteArray Track(const QByteArray& id, const QByteArray& type, const QByteArray& codecId) {
  return R"({"id":)" + id + R"(,"type":")" + type + R"(","codec":"Name","properties":{"codec_id":")" +
         codecId + R"("}})";
}

}  // namespace

class SubtitleTrackListingTest : public QObject {
  Q_OBJECT

 private slots:
  void parse_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("matroska");
    QTest::addColumn<QStringList>("tracks");  // "<id> <codec id>"
    // The video and audio entries drop out, and the rest keep the order of the listing: 3, then
    // 12.
    QTest::newRow("subtitles among others")
        << Listing("Matroska", Track("0", "video", "V_MPEG4/ISO/AVC") + "," +
                                   Track("3", "subtitles", "S_TEXT/ASS") + "," +
                                   Track("1", "audio", "A_AAC") + "," + Track("12", "subtitles", "S_VOBSUB"))
        << true << QStringList({"3 S_TEXT/ASS", "12 S_VOBSUB"});
    // Another container clears the Matroska flag but keeps its subtitle tracks.
    QTest::newRow("MP4") << Listing("QuickTime/MP4", Track("1", "subtitles", "S_TEXT/UTF8")) << false
                         << QStringList({"1 S_TEXT/UTF8"});
    QTest::newRow("no subtitles") << Listing("Matroska", Track("0", "video", "V_VP9")) << true
                                  << QStringList();
    // The id becomes part of a file name, as in Film.track3.srt, so a string in its place costs
    // the track. The container is still read.
    QTest::newRow("identifier a path")
        << Listing("Matroska", Track("\"../x\"", "subtitles", "S_TEXT/UTF8")) << true << QStringList();
    QTest::newRow("identifier negative")
        << Listing("Matroska", Track("-3", "subtitles", "S_TEXT/UTF8")) << true << QStringList();
    // A valid JSON number, but it must not be cut down to track 3.
    QTest::newRow("identifier a fraction")
        << Listing("Matroska", Track("3.5", "subtitles", "S_TEXT/UTF8")) << true << QStringList();
    // The type is compared with its case, so "Subtitles" is no subtitle track.
    QTest::newRow("type in capitals")
        << Listing("Matroska", Track("3", "Subtitles", "S_TEXT/UTF8")) << true << QStringList();
    QTest::newRow("text listing") << QByteArray("Track ID 3: subtitles (SubRip/SRT)\n") << false
                                  << QStringList();
    // Without its last three characters, "}]}", the text is no complete JSON, and even the
    // container named in its intact beginning does not count.
    QTest::newRow("cut short") << Listing("Matroska", Track("3", "subtitles", "S_TEXT/UTF8")).chopped(3)
                               << false << QStringList();
  }
  void parse() {
    QFETCH(QByteArray, json);
    QFETCH(bool, matroska);
    QFETCH(QStringList, tracks);
    const SubtitleTrackListing listing = SubtitleTrackListing::Parse(json);
    QCOMPARE(listing.matroska, matroska);
    QStringList parsed;
    // Joining both fields into one string lets a single comparison cover number, order, id and
    // codec.
    for (const SubtitleTrack& track : listing.tracks) parsed << track.id + " " + track.codecId;
    QCOMPARE(parsed, tracks);
  }

  void fileNames_data() {
    QTest::addColumn<QString>("videoPath");
    QTest::addColumn<QString>("codecId");
    QTest::addColumn<QStringList>("names");  // empty: mkvextract cannot write the codec
    QTest::newRow("SRT") << "/films/Film.mkv"
                         << "S_TEXT/UTF8" << QStringList("Film.track3.srt");
    QTest::newRow("plain text") << "/films/Film.mkv"
                                << "S_TEXT/ASCII" << QStringList("Film.track3.srt");
    QTest::newRow("SSA") << "/films/Film.mkv"
                         << "S_TEXT/SSA" << QStringList("Film.track3.ssa");
    QTest::newRow("ASS") << "/films/Film.mkv"
                         << "S_TEXT/ASS" << QStringList("Film.track3.ass");
    QTest::newRow("WebVTT") << "/films/Film.mkv"
                            << "S_TEXT/WEBVTT" << QStringList("Film.track3.vtt");
    QTest::newRow("USF") << "/films/Film.mkv"
                         << "S_TEXT/USF" << QStringList("Film.track3.usf");
    QTest::newRow("PGS") << "/films/Film.mkv"
                         << "S_HDMV/PGS" << QStringList("Film.track3.sup");
    // One track, two files: the index comes first, and the comparison holds the order fixed.
    QTest::newRow("VobSub") << "/films/Film.mkv"
                            << "S_VOBSUB" << QStringList({"Film.track3.idx", "Film.track3.sub"});
    QTest::newRow("Kate") << "/films/Film.mkv"
                          << "S_KATE" << QStringList("Film.track3.ogg");
    QTest::newRow("DVB") << "/films/Film.mkv"
                         << "S_DVBSUB" << QStringList();
    // The name is cut at its last dot alone, so 2020 stays.
    QTest::newRow("several dots") << "/films/Film.2020.mkv"
                                  << "S_TEXT/UTF8" << QStringList("Film.2020.track3.srt");
    QTest::newRow("no dot") << "/films/Film"
                            << "S_TEXT/UTF8" << QStringList("Film.track3.srt");
    // A dot at the start begins no suffix; cutting there would leave nothing before ".track3".
    QTest::newRow("leading dot only") << "/films/.Film"
                                      << "S_TEXT/UTF8" << QStringList(".Film.track3.srt");
    // The last dot of the path belongs to the folder here, so the suffix has to be looked for in
    // the file name.
    QTest::newRow("dot in the folder") << "/films.d/Film"
                                       << "S_TEXT/UTF8" << QStringList("Film.track3.srt");
  }
  void fileNames() {
    QFETCH(QString, videoPath);
    QFETCH(QString, codecId);
    QFETCH(QStringList, names);
    QCOMPARE(SubtitleFileNames(videoPath, SubtitleTrack{"3", codecId, "Name"}), names);
  }
};

QTEST_GUILESS_MAIN(SubtitleTrackListingTest)
#include "SubtitleTrackListingTest.moc"
