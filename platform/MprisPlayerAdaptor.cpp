/*
 * Translates MPRIS calls and property reads from D-Bus into operations on the main window, its
 * playlist form and its engine. State, volume and current row are read afresh from those objects;
 * the one copy kept here is the set of properties last announced. The timer, the player's events
 * and the volume slider all lead to AnnounceChanges, which compares a new snapshot with that copy
 * and signals just the differences. Tracks are started through StartRow, and jumps within a track
 * go through SeekTo.
 */
#include "platform/MprisPlayerAdaptor.h"

#include <QDBusMessage>
#include <QUrl>
#include <algorithm>
#include <cmath>

#include "app/TBCFluentSlider.h"
#include "app/TForm1.h"
#include "playback/MediaTime.h"
#include "playback/PathText.h"
#include "playback/TPasLibVlcPlayer.h"
#include "playlist/TForm2.h"

namespace {

const QString kInterface = "org.mpris.MediaPlayer2.Player";
const QDBusObjectPath kNoTrack("/org/mpris/MediaPlayer2/TrackList/NoTrack");
constexpr qint64 kMicrosecondsPerMs = 1000;
// The engine reports no pause, and pauses come from keys and buttons too: a short look at the
// state catches what no event announces.
constexpr int kWatchIntervalMs = 200;

}  // namespace

MprisPlayerAdaptor::MprisPlayerAdaptor(QObject* service, TForm1& form, const QDBusConnection& bus,
                                       const QString& objectPath)
    : QDBusAbstractAdaptor(service), form_(form), bus_(bus), objectPath_(objectPath) {
  // Taken before the timer and the connections exist, so that the first comparison has a baseline
  // and reports only what changed after construction.
  announced_ = WatchedProperties();
  connect(&watch_, &QTimer::timeout, this, &MprisPlayerAdaptor::AnnounceChanges);
  watch_.start(kWatchIntervalMs);
  TPasLibVlcPlayer* player = form_.PasLibVlcPlayer1;
  for (auto event : {&TPasLibVlcPlayer::MediaPlayerPlaying, &TPasLibVlcPlayer::MediaPlayerStopped,
                     &TPasLibVlcPlayer::MediaPlayerEndReached}) {
    connect(player, event, this, &MprisPlayerAdaptor::AnnounceChanges);
  }
  connect(form_.BCFluentSlider1, &QAbstractSlider::valueChanged, this, &MprisPlayerAdaptor::AnnounceChanges);
}

QString MprisPlayerAdaptor::PlaybackStatus() const {
  switch (form_.Engine().State()) {
    case EngineState::Playing: return "Playing";
    case EngineState::Paused: return "Paused";
    default: return "Stopped";
  }
}

QVariantMap MprisPlayerAdaptor::Metadata() const {
  if (!form_.Engine().HasPlayer()) return {};
  // The window title serves as the media's path, so a change to what the title holds also changes
  // the title and URL that clients see.
  const QString path = form_.windowTitle();
  QVariantMap metadata = {{"mpris:trackid", QVariant::fromValue(TrackId())},
                          {"xesam:title", PathText::FileNamePart(path)},
                          {"xesam:url", QUrl::fromLocalFile(path).toString()}};
  const qint64 lengthMs = form_.Engine().Length();
  // Only a positive length is published; 1500 ms becomes 1500000 microseconds.
  if (lengthMs > 0) metadata.insert("mpris:length", qlonglong(lengthMs * kMicrosecondsPerMs));
  return metadata;
}

double MprisPlayerAdaptor::Volume() const { return form_.BCFluentSlider1->value() / 100.0; }

// The slider is the volume's one home; the window hands it to the engine as it does after a drag.
// A value that is no number means nothing (and has no integer to round to).
void MprisPlayerAdaptor::SetVolume(double volume) {
  if (!std::isfinite(volume)) return;
  // Clamped before rounding, so 1.7 gives 100 and 0.256 gives 26. A slider value that really
  // changes emits valueChanged, which announces the new volume.
  form_.BCFluentSlider1->setValue(qRound(std::clamp(volume, 0.0, 1.0) * 100));
}

qlonglong MprisPlayerAdaptor::Position() const {
  return ClampToMedia(form_.Engine().Time(), form_.Engine().Length()) * kMicrosecondsPerMs;
}

// With three rows, row 2 is the last, as 2 + 1 is not below 3. Should CurrentRow be -1, a list
// with rows allows Next, which then starts row 0.
bool MprisPlayerAdaptor::CanGoNext() const { return CurrentRow() + 1 < form_.Form2->Rows().Count(); }

bool MprisPlayerAdaptor::CanGoPrevious() const { return CurrentRow() > 0; }

void MprisPlayerAdaptor::PlayPause() {
  const EngineState state = form_.Engine().State();
  if (state == EngineState::Playing || state == EngineState::Paused) {
    form_.TogglePlayPause();
  } else {
    Play();
  }
}

void MprisPlayerAdaptor::Play() {
  const EngineState state = form_.Engine().State();
  if (state == EngineState::Paused) {
    form_.TogglePlayPause();
  } else if (state != EngineState::Playing) {
    // There is nothing to resume here, so the current row is started anew; a row outside the list
    // is ignored by StartRow.
    StartRow(CurrentRow());
  }
}

void MprisPlayerAdaptor::Pause() {
  if (form_.Engine().State() == EngineState::Playing) form_.TogglePlayPause();
}

void MprisPlayerAdaptor::Stop() { form_.Engine().Stop(); }

void MprisPlayerAdaptor::Next() { StartRow(CurrentRow() + 1); }

void MprisPlayerAdaptor::Previous() { StartRow(CurrentRow() - 1); }

// The offset is relative, in microseconds, and may be negative. At 95000 ms of 100000, an offset
// of 10000000 gives 105000, past the end, so the next row starts instead; on the last row that
// does nothing. An offset of -200000000 gives -105000, which is raised to 0.
void MprisPlayerAdaptor::Seek(qlonglong offset) {
  if (!form_.Engine().HasPlayer()) return;
  const qint64 length = form_.Engine().Length();
  const qint64 target = ClampToMedia(form_.Engine().Time(), length) + offset / kMicrosecondsPerMs;
  if (length > 0 && target > length) return Next();
  SeekTo(std::max<qint64>(target, 0));
}

void MprisPlayerAdaptor::SetPosition(const QDBusObjectPath& trackId, qlonglong position) {
  // A request may arrive after the track has changed; one that names another track's id is dropped
  // instead of moving the current one.
  if (!form_.Engine().HasPlayer() || trackId != TrackId()) return;
  const qint64 target = position / kMicrosecondsPerMs;
  // Unlike in Seek, a target outside the media is ignored, neither clamped nor passed on to the
  // next row.
  if (target < 0 || target > form_.Engine().Length()) return;
  SeekTo(target);
}

void MprisPlayerAdaptor::OpenUri(const QString& uri) {
  const QUrl url(uri);
  if (url.isLocalFile()) form_.FormDropFiles({url.toLocalFile()});
}

QDBusObjectPath MprisPlayerAdaptor::TrackId() const {
  const int row = CurrentRow();
  return row < 0 ? kNoTrack : QDBusObjectPath(QString("/org/kinorama/track/%1").arg(row));
}

int MprisPlayerAdaptor::CurrentRow() const { return form_.Form2->Rows().FirstMarked(); }

// The same path as a double click on the row.
void MprisPlayerAdaptor::StartRow(int row) {
  PlaylistRows& rows = form_.Form2->Rows();
  if (row < 0 || row >= rows.Count()) return;
  rows.Select(row);
  form_.Form2->ListView1DblClick();
  AnnounceChanges();
}

// The position is not among the watched properties, so Seeked is what tells clients about a jump.
void MprisPlayerAdaptor::SeekTo(qint64 ms) {
  form_.Engine().SetTime(ms);
  form_.Timer1Timer();
  emit Seeked(ms * kMicrosecondsPerMs);
}

QVariantMap MprisPlayerAdaptor::WatchedProperties() const {
  return {{"PlaybackStatus", PlaybackStatus()},
          {"Metadata", Metadata()},
          {"Volume", Volume()},
          {"CanGoNext", CanGoNext()},
          {"CanGoPrevious", CanGoPrevious()}};
}

void MprisPlayerAdaptor::AnnounceChanges() {
  const QVariantMap current = WatchedProperties();
  QVariantMap changed;
  for (auto it = current.cbegin(); it != current.cend(); ++it) {
    // Metadata counts as one value: when only the length differs, the whole map is sent again.
    if (announced_.value(it.key()) != it.value()) changed.insert(it.key(), it.value());
  }
  announced_ = current;
  if (changed.isEmpty()) return;
  QDBusMessage signal =
      QDBusMessage::createSignal(objectPath_, "org.freedesktop.DBus.Properties", "PropertiesChanged");
  // The empty list stands for invalidated properties; there are none, because each changed one
  // travels with its new value.
  signal << kInterface << changed << QStringList();
  bus_.send(signal);
}
