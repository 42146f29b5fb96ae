// SPDX-License-Identifier: GPL-3.0-or-later
// What each libVLC player event becomes for the engine, without a player: the value it carries, and
// the events that are not passed on as they are.
#include <vlc/vlc.h>

#include <QtTest>
#include <optional>

#include "playback/LibVlcEventTranslation.h"

// Lets EngineEvent be stored in a QVariant, which carries the table's values to QFETCH. The macro
// has to stand outside any namespace.
Q_DECLARE_METATYPE(EngineEvent)

namespace {

// Gives an event with its type alone. The payload lies in a union, so a test fills in just the
// member that belongs to the type.
libvlc_event_t EventOfType(int type) {
  libvlc_event_t event{};
  event.type = type;
  return event;
}

}  // namespace

// Builds libVLC events by hand and passes them to Translate, which returns an event and a value,
// or nothing if the event is not to be passed on.
class LibVlcEventTranslationTest : public QObject {
  Q_OBJECT

 private slots:
  void passedOnWithItsValue_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<EngineEvent>("expected");
    QTest::addColumn<qint64>("value");
    QTest::newRow("playing") << int(libvlc_MediaPlayerPlaying) << EngineEvent::Playing << qint64(0);
    QTest::newRow("paused") << int(libvlc_MediaPlayerPaused) << EngineEvent::Paused << qint64(0);
    QTest::newRow("end") << int(libvlc_MediaPlayerEndReached) << EngineEvent::EndReached << qint64(0);
    // This event brings no value of its own; the translation supplies the reason.
    QTest::newRow("error") << int(libvlc_MediaPlayerEncounteredError) << EngineEvent::Error
                           << qint64(EngineError::Unplayable);
    // In milliseconds, a little over 25 hours, so the time must not wrap after a day.
    QTest::newRow("time") << int(libvlc_MediaPlayerTimeChanged) << EngineEvent::TimeChanged
                          << qint64(90061001);
    QTest::newRow("length") << int(libvlc_MediaPlayerLengthChanged) << EngineEvent::LengthChanged
                            << qint64(5000);
    QTest::newRow("position") << int(libvlc_MediaPlayerPositionChanged) << EngineEvent::PositionChanged
                              << PositionEventValue(0.375f);
    QTest::newRow("video outputs") << int(libvlc_MediaPlayerVout) << EngineEvent::VideoOutChanged
                                   << qint64(2);
    // libVLC gives the volume as a fraction, the engine wants percent. 0.57f is slightly less than
    // 0.57, so a product worked out in double and cut off would give 56.
    QTest::newRow("volume") << int(libvlc_MediaPlayerAudioVolume) << EngineEvent::VolumeChanged << qint64(57);
  }
  void passedOnWithItsValue() {
    QFETCH(int, type);
    QFETCH(EngineEvent, expected);
    QFETCH(qint64, value);
    libvlc_event_t event = EventOfType(type);
    if (type == libvlc_MediaPlayerTimeChanged) event.u.media_player_time_changed.new_time = value;
    if (type == libvlc_MediaPlayerLengthChanged) event.u.media_player_length_changed.new_length = value;
    if (type == libvlc_MediaPlayerPositionChanged)
      event.u.media_player_position_changed.new_position = 0.375f;
    if (type == libvlc_MediaPlayerVout) event.u.media_player_vout.new_count = int(value);
    if (type == libvlc_MediaPlayerAudioVolume) event.u.media_player_audio_volume.volume = 0.57f;
    const auto translated = LibVlcEventTranslation::Translate(event);
    // Ends the test if nothing came back, before the optional is dereferenced.
    QVERIFY(translated);
    QCOMPARE(translated->event, expected);
    QCOMPARE(translated->value, value);
  }

  // A stop and an added track take ways of their own; a closing sound output's volume is no volume.
  void notPassedOnAsItIs_data() {
    QTest::addColumn<int>("type");
    QTest::newRow("stopped") << int(libvlc_MediaPlayerStopped);
    QTest::newRow("track added") << int(libvlc_MediaPlayerESAdded);
    QTest::newRow("closing sound output") << int(libvlc_MediaPlayerAudioVolume);
    QTest::newRow("not subscribed") << int(libvlc_MediaPlayerBuffering);
  }
  void notPassedOnAsItIs() {
    QFETCH(int, type);
    libvlc_event_t event = EventOfType(type);
    // The same type is passed on with 0.57f above, so here the negative value decides, not the
    // type.
    if (type == libvlc_MediaPlayerAudioVolume) event.u.media_player_audio_volume.volume = -1.0f;
    QCOMPARE(LibVlcEventTranslation::Translate(event).has_value(), false);
  }
};

QTEST_APPLESS_MAIN(LibVlcEventTranslationTest)
#include "LibVlcEventTranslationTest.moc"
