// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGui/qwindowdefs.h>

#include <QList>
#include <QSize>
#include <QString>
#include <QtGlobal>
#include <bit>
#include <cstdint>
#include <functional>
#include <memory>

#include "playback/MediaChapter.h"
#include "playback/MediaTags.h"
#include "playback/PicturePreview.h"

// libVLC's libvlc_state_t values, which the rest of the program compares against.
enum class EngineState {
  NothingSpecial = 0,
  Opening = 1,
  Buffering = 2,
  Playing = 3,
  Paused = 4,
  Stopped = 5,
  Ended = 6,
  Error = 7,
};

// Every change of the current player's state is reported, so that nobody needs to poll.
// VideoWindowLeft carries the window of a player that is going: its last picture is taken off the
// screen's stack at once, before the stop can uncover anything in it. VideoWindowReleased follows once
// the player is gone: the window may be destroyed now.
// Error carries its reason (EngineError).
// VideoSizeChanged: the picture on show has a size, or a new one (VideoSize()); the picture is gone
// with VideoOutChanged and no output. VolumeChanged: the sound output's volume, also when something
// else than this program set it.
enum class EngineEvent {
  Playing,
  Paused,
  Stopped,
  EndReached,
  Error,
  TimeChanged,
  LengthChanged,
  PositionChanged,
  VideoOutChanged,
  VideoSizeChanged,
  VolumeChanged,
  VideoWindowLeft,
  VideoWindowReleased,
};

// Why a file did not play: the engine could not read it, or there was no file of that name to open.
enum class EngineError {
  Unplayable,
  NotFound,
};

// PositionChanged carries the engine's own position, 0..1 of the length in single precision, bit for bit.
constexpr qint64 PositionEventValue(float position) { return std::bit_cast<std::uint32_t>(position); }
constexpr float PositionOfEventValue(qint64 value) { return std::bit_cast<float>(std::uint32_t(value)); }

struct TrackDescription {
  int id = -1;
  QString name;
};

// Everything the program asks of the media engine. The product plays through LibVlcEngine;
// tests may hand the player a backend that produces states libVLC cannot make on demand.
// Reads without a media player give 0 unless a method says otherwise.
class EngineBackend {
 public:
  // Called on any thread; the value is the time or length in ms, the position (PositionEventValue), the
  // number of video outputs, the volume 0..200 or a window.
  using EventSink = std::function<void(EngineEvent event, qint64 value)>;

  virtual ~EngineBackend() = default;

  virtual void SetEventSink(EventSink sink) = 0;
  virtual bool HasPlayer() const = 0;

  // Plays files only, never a network location. True when a player took the window; it is handed back by
  // VideoWindowReleased once that player is gone. Each player needs a window of its own: libVLC refuses a
  // window another player still holds and opens a top-level window of its own instead.
  virtual bool Play(const QString& path, WId videoWindow) = 0;
  // The player is stopped in any state, a playing one paused first; a file still being read for its
  // picture size does not start. Returns at once; a player that never started reports no stop.
  virtual void Stop() = 0;
  virtual EngineState State() const = 0;
  virtual void Pause() = 0;   // only while playing
  virtual void Resume() = 0;  // only while paused

  virtual qint64 Length() const = 0;
  virtual qint64 Time() const = 0;
  virtual float PositionPercent() const = 0;
  virtual void SetTime(qint64 ms) = 0;
  virtual void SetPositionPercent(double percent) = 0;
  virtual void SetVolume(int volume) = 0;  // ignored outside 0..200
  virtual int Volume() const = 0;
  // The picture as a person sees it: turned as the file says, its sample aspect ratio applied; 0x0 when
  // unknown.
  virtual QSize VideoSize() const = 0;
  // Known by the playing event; 0 for a file of sound alone, -1 without a player.
  virtual int VideoTrackCount() const = 0;
  // Writes the picture on show, as PNG, to the path it is given, and says whether it did. It may be
  // called on any thread, and is meant for a worker: it waits there for the picture and its encoding.
  using PictureWriter = std::function<bool(const QString& path)>;
  // For the current player; empty without one.
  virtual PictureWriter SnapshotWriter() = 0;
  virtual MediaTags Tags() const = 0;  // of the current file, as far as it has been read
  // Of the current file, in their order; known by the playing event.
  virtual QList<MediaChapter> Chapters() const = 0;

  virtual int CurrentSubtitle() const = 0;                   // -1 without a player
  virtual int SubtitleCount() const = 0;                     // -1 without a player
  virtual QList<TrackDescription> SubtitleList() const = 0;  // named entries only
  virtual void SelectSubtitle(int id) = 0;
  virtual int AudioTrackCount() const = 0;       // -1 without a player
  virtual int CurrentAudioPosition() const = 0;  // list position of the current track, -1 if absent
  virtual QString AudioNameAt(int position) const = 0;
  virtual void SelectAudioAt(int position) = 0;

  // The speed (1 = normal) of the current file and of every later one. The sound keeps its pitch:
  // libVLC stretches it in time unless told otherwise.
  virtual void SetRate(float rate) = 0;
  virtual float Rate() const = 0;

  // Paused, the picture after the one on show appears and the player stays paused. libVLC 3 has no
  // step back: a picture before is a seek by FrameDurationMs.
  virtual void ShowNextFrame() = 0;
  virtual qint64 FrameDurationMs() const = 0;  // of the file's first video track; 0 when unknown
  // A subtitle file joins the file playing or paused as a track of its own, selected at once and
  // listed by SubtitleList under the file's name. False without such a file.
  virtual bool AddSubtitleFile(const QString& path) = 0;
  // The same file takes the place of the file's own track trackId: chosen at once and listed under
  // that track's name, at its place, instead of it. False without such a file or track.
  virtual bool StandInSubtitle(int trackId, const QString& path) = 0;

  // Of the file playing: its subtitles or its sound come that much later than the file says (earlier
  // when negative). A file starts with none.
  virtual void SetSubtitleDelay(qint64 ms) = 0;
  virtual void SetAudioDelay(qint64 ms) = 0;
  // The picture of the file playing shown in this shape ("16:9"), or cut to it; empty for the file's own
  // shape, or for no cut. A file starts with its own, uncut.
  virtual void SetAspectRatio(const QString& ratio) = 0;
  virtual void SetCropRatio(const QString& ratio) = 0;

  // Pictures of a file with video at any time, its pictures shownSize's shape and decoded for a screen
  // of this pixel ratio, from a player of their own beside the current one; none where the engine
  // cannot make one.
  virtual std::unique_ptr<PicturePreview> CreatePreview(const QString& /*path*/, QSize /*shownSize*/,
                                                        qreal /*pixelRatio*/) {
    return nullptr;
  }
};
