// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/MprisPlayerAdaptor.h"

#include <QDBusMessage>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/NativeFileName.h"
#include "playback/PathText.h"

namespace {

// Translates between the MPRIS player interface on D-Bus and the player. Property reads are
// answered from PlayerState, or from PlayerCommands for the position and the rate limits; calls
// and written properties become PlayerCommands once unusable values are dropped or clamped. Times
// change here between the bus's microseconds and the player's milliseconds. In the other
// direction, the state's change signals queue one comparison of the watched properties with those
// last announced, and the differences go out as PropertiesChanged. A jump does not wait for that
// queue, so its Seeked follows the changes made before it.
const QString kInterface = "org.mpris.MediaPlayer2.Player";
const QDBusObjectPath kNoTrack("/org/mpris/MediaPlayer2/TrackList/NoTrack");
constexpr qint64 kMicrosecondsPerMs = 1000;
const QString kLoopList = "Playlist";
const QString kNoLoop = "None";

// A length read from a damaged header may hold more milliseconds than microseconds fit in.
qlonglong Microseconds(qint64 ms) {
  // The largest count of milliseconds that can still be multiplied by 1000: 9223372036854775.
  // Longer values stop there instead of overflowing; 1500 ms simply becomes 1500000.
  constexpr qint64 kLimit = std::numeric_limits<qlonglong>::max() / kMicrosecondsPerMs;
  return std::clamp(ms, -kLimit, kLimit) * kMicrosecondsPerMs;
}

}  // namespace

MprisPlayerAdaptor::MprisPlayerAdaptor(QObject* service, PlayerState& state, PlayerCommands& commands,
                                       const QDBusConnection& bus, const QString& objectPath)
    : QDBusAbstractAdaptor(service), state_(state), commands_(commands), bus_(bus), objectPath_(objectPath) {
  // Taken before the signals are connected, so the first announcement holds just what has changed
  // since construction.
  announced_ = WatchedProperties();
  for (auto change : {&PlayerState::StateChanged, &PlayerState::MediaChanged, &PlayerState::TagsChanged,
                      &PlayerState::LengthChanged, &PlayerState::VolumeChanged, &PlayerState::RowsChanged,
                      &PlayerState::EntryChanged, &PlayerState::LoopChanged, &PlayerState::RateChanged}) {
    connect(&state_, change, this, &MprisPlayerAdaptor::ScheduleAnnouncement);
  }
  connect(&state_, &PlayerState::Seeked, this, &MprisPlayerAdaptor::AnnounceSeek);
}

QString MprisPlayerAdaptor::PlaybackStatus() const {
  switch (state_.State()) {
    case PlayerState::Playback::Playing: return "Playing";
    case PlayerState::Playback::Paused: return "Paused";
    case PlayerState::Playback::Stopped: return "Stopped";
  }
  return "Stopped";
}

QVariantMap MprisPlayerAdaptor::Metadata() const {
  if (!HasFile()) return {};
  const QString path = state_.Path();
  const MediaTags tags = state_.Tags();
  // The whole name: a colon is no drive letter here. A name from the command line may be relative
  // to the folder the player was started in, which a desktop widget does not know.
  const QString absolutePath = PathText::Absolute(path);
  // Without a title tag the last part of the path serves as the title: /films/a.mkv is shown as
  // a.mkv.
  const QString title =
      tags.title.isEmpty() ? NativeFileName::Shown(absolutePath.section('/', -1)) : tags.title;
  QVariantMap metadata = {{"mpris:trackid", QVariant::fromValue(TrackId())},
                          {"xesam:title", title},
                          {"xesam:url", PathText::FileUrl(absolutePath)}};
  if (!tags.artist.isEmpty()) metadata.insert("xesam:artist", QStringList{tags.artist});
  if (!tags.album.isEmpty()) metadata.insert("xesam:album", tags.album);
  if (!tags.artUrl.isEmpty()) metadata.insert("mpris:artUrl", tags.artUrl);
  const qint64 lengthMs = state_.LengthMs();
  // An unknown length is left out, not sent as 0, which a widget could take for a real length.
  if (lengthMs > 0) metadata.insert("mpris:length", Microseconds(lengthMs));
  return metadata;
}

double MprisPlayerAdaptor::Volume() const { return state_.Volume() / 100.0; }

// A value that is no number means nothing (and has no integer to round to).
void MprisPlayerAdaptor::SetVolume(double volume) {
  if (!std::isfinite(volume)) return;
  // The bus counts from 0.0 to 1.0, the player in whole percent: 0.375 becomes 38, and 1.7 is held
  // at 100.
  commands_.SetVolume(qRound(std::clamp(volume, 0.0, 1.0) * 100));
}

void MprisPlayerAdaptor::SetRate(double rate) {
  if (!std::isfinite(rate)) return;
  if (rate <= 0) return Pause();
  commands_.SetRate(rate);
}

double MprisPlayerAdaptor::MinimumRate() const { return PlayerCommands::kMinimumRate; }

double MprisPlayerAdaptor::MaximumRate() const { return PlayerCommands::kMaximumRate; }

qlonglong MprisPlayerAdaptor::Position() const { return Microseconds(commands_.PlaybackTimeMs()); }

QString MprisPlayerAdaptor::LoopStatus() const { return state_.Loop() ? kLoopList : kNoLoop; }

void MprisPlayerAdaptor::SetLoopStatus(const QString& status) {
  // Any other value, such as MPRIS's "Track", leaves the loop as it is.
  if (status == kLoopList || status == kNoLoop) commands_.SetLoop(status == kLoopList);
}

bool MprisPlayerAdaptor::CanGoNext() const { return state_.HasNextRow(); }

bool MprisPlayerAdaptor::CanGoPrevious() const { return state_.HasPreviousRow(); }

// Play starts the row now marked when nothing plays.
bool MprisPlayerAdaptor::CanPlay() const {
  return state_.State() != PlayerState::Playback::Stopped || state_.CurrentRow() >= 0;
}

bool MprisPlayerAdaptor::CanPause() const { return state_.State() != PlayerState::Playback::Stopped; }

bool MprisPlayerAdaptor::CanSeek() const {
  // Seek and SetPosition ask this first, so a file whose length is not known takes no jumps over
  // the bus.
  return state_.State() != PlayerState::Playback::Stopped && state_.LengthMs() > 0;
}

void MprisPlayerAdaptor::PlayPause() {
  if (state_.State() == PlayerState::Playback::Stopped) return Play();
  commands_.TogglePlayPause();
}

void MprisPlayerAdaptor::Play() {
  switch (state_.State()) {
    case PlayerState::Playback::Paused: return commands_.TogglePlayPause();
    // A stopped player has nothing to toggle, so the marked row starts anew. PlayPause comes here
    // too in that state.
    case PlayerState::Playback::Stopped: return commands_.StartRowFromBeginning(state_.CurrentRow());
    case PlayerState::Playback::Playing: return;
  }
}

void MprisPlayerAdaptor::Pause() {
  // The player offers a toggle, so the state is checked first: a second Pause would otherwise
  // resume playback.
  if (state_.State() == PlayerState::Playback::Playing) commands_.TogglePlayPause();
}

void MprisPlayerAdaptor::Stop() { commands_.StopPlayback(); }

void MprisPlayerAdaptor::Next() { commands_.Next(); }

void MprisPlayerAdaptor::Previous() { commands_.Previous(); }

void MprisPlayerAdaptor::Seek(qlonglong offset) {
  if (!CanSeek()) return;
  const qint64 length = state_.LengthMs();
  // The offset is relative and may be negative. At 10000 ms an offset of -15000000 gives -5000,
  // which becomes 0 below; at 58000 ms of 60000, +5000000 gives 63000 and goes on to the next
  // file.
  const qint64 target = commands_.PlaybackTimeMs() + offset / kMicrosecondsPerMs;
  if (length > 0 && target > length) return Next();
  commands_.SeekTo(std::max<qint64>(target, 0));
}

void MprisPlayerAdaptor::SetPosition(const QDBusObjectPath& trackId, qlonglong position) {
  // The caller names the track it means. A late request for the file before this one carries
  // another id and must not move the new file.
  if (!CanSeek() || trackId != TrackId()) return;
  const qint64 target = position / kMicrosecondsPerMs;
  // Unlike Seek, a position outside the file is ignored, neither clamped nor turned into Next.
  if (target < 0 || target > state_.LengthMs()) return;
  commands_.SeekTo(target);
}

void MprisPlayerAdaptor::OpenUri(const QString& uri) {
  const QString path = PathText::LocalPath(QUrl(uri));
  if (!path.isEmpty()) commands_.OpenFile(path);
}

QDBusObjectPath MprisPlayerAdaptor::TrackId() const {
  const quint64 entry = state_.EntryId();
  // Entry 0 stands for no track; entry 7 becomes /org/kinorama/track/7. The number alone makes the
  // path, as a file name could hold characters that D-Bus forbids in object paths.
  return entry == 0 ? kNoTrack : QDBusObjectPath(QString("/org/kinorama/track/%1").arg(entry));
}

bool MprisPlayerAdaptor::HasFile() const { return !state_.Path().isEmpty(); }

// Nothing moves without a file playing or paused. What changed before the jump is told first.
void MprisPlayerAdaptor::AnnounceSeek(qint64 ms) {
  if (state_.State() == PlayerState::Playback::Stopped) return;
  // An announcement queued earlier still arrives after this direct one, but then finds no
  // difference and sends nothing.
  AnnounceChanges();
  emit Seeked(Microseconds(ms));
}

QVariantMap MprisPlayerAdaptor::WatchedProperties() const {
  // Position is not among these: it moves all the time during playback, so clients read it and
  // learn of jumps from Seeked. A property added here must use its D-Bus name as the key.
  return {{"PlaybackStatus", PlaybackStatus()},
          {"Metadata", Metadata()},
          {"Volume", Volume()},
          {"Rate", Rate()},
          {"LoopStatus", LoopStatus()},
          {"CanGoNext", CanGoNext()},
          {"CanGoPrevious", CanGoPrevious()},
          {"CanPlay", CanPlay()},
          {"CanPause", CanPause()},
          {"CanSeek", CanSeek()}};
}

// A new file changes its path, then its row: both go out in one announcement, once the change is whole.
void MprisPlayerAdaptor::ScheduleAnnouncement() {
  // The first change sets the flag and queues the call; further changes before it runs return here
  // and are covered by it.
  if (std::exchange(announcementScheduled_, true)) return;
  QMetaObject::invokeMethod(this, &MprisPlayerAdaptor::AnnounceChanges, Qt::QueuedConnection);
}

void MprisPlayerAdaptor::AnnounceChanges() {
  // Cleared first, so that a change from now on queues an announcement of its own.
  announcementScheduled_ = false;
  const QVariantMap current = WatchedProperties();
  QVariantMap changed;
  for (auto it = current.cbegin(); it != current.cend(); ++it) {
    // Going from playing to paused alters PlaybackStatus but not CanPause or CanPlay, so just the
    // status is sent.
    if (announced_.value(it.key()) != it.value()) changed.insert(it.key(), it.value());
  }
  announced_ = current;
  if (changed.isEmpty()) return;
  // Qt does not send this signal for an adaptor's properties by itself, so it is built by hand.
  // The empty list at its end names properties that changed without their new value.
  QDBusMessage signal =
      QDBusMessage::createSignal(objectPath_, "org.freedesktop.DBus.Properties", "PropertiesChanged");
  signal << kInterface << changed << QStringList();
  bus_.send(signal);
}
