// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QtGlobal>
#include <deque>
#include <map>
#include <optional>
#include <vector>

// The preview's pictures kept by key frame. A preview lands on the key frame at or before the time
// asked for, so every time from one key frame to the next shows its picture, and a hand going back
// and forth along the bar needs each decoded only until it is known. Right at a key frame, which side
// a seek lands on is not certain: such times have no key frame of their own, and are asked for and
// shown as a time of the key frame before, a few pictures away.
//
// Which time a picture answers is only as sure as the order in which they come: an opening player
// shows a few pictures more, and a late one may pass for the answer to the next time. A picture not
// sure to answer its time is known once two answers for its key frame have agreed.
class KeyFramePictures {
 public:
  static constexpr qint64 kUncertainMs = 100;
  static constexpr std::size_t kCapacity = 64;  // small pictures: a few MB in all

  // Without key frame times, no time has a key frame.
  explicit KeyFramePictures(std::vector<qint64> keyFrameTimesMs = {});

  std::optional<qint64> KeyFrameAt(qint64 ms) const;
  std::optional<QImage> PictureAt(qint64 ms) const;  // once known
  // A time whose answer is sure to be the picture for ms: one for all the times of its key frame, so
  // that each key frame is asked for once. ms itself where no time is sure.
  qint64 TimeToAsk(qint64 ms) const;
  // A picture that answered the time; the key frame first seen longest ago goes once there are too many.
  void Learn(qint64 ms, const QImage& picture, bool sure);

 private:
  struct Answer {
    QImage picture;
    bool agreed = false;
  };

  std::optional<qint64> KeyFrameBefore(qint64 ms) const;  // sure or not

  std::vector<qint64> keyFrameTimesMs_;
  std::map<qint64, Answer> answers_;
  std::deque<qint64> seenInOrder_;
};
