// SPDX-License-Identifier: GPL-3.0-or-later
#include "control/PlaylistLines.h"

#include <algorithm>
#include <utility>

namespace {

// Cuts bytes that arrive in pieces into trimmed lines and hands them to a sink. Feed holds back
// the first bytes until Start can look for a mark; from then on pieces run through FeedText and
// Split, which gathers a line in line_ until EndLine passes it on. A false from the sink travels
// back to the caller of Feed, and Finish must follow the last piece to deliver what is still held.
const QByteArray kUtf8Mark = "\xEF\xBB\xBF";
const QByteArray kUtf16LittleEndianMark = "\xFF\xFE";
const QByteArray kUtf16BigEndianMark = "\xFE\xFF";

}  // namespace

QByteArray PlaylistLines::Decoded(QByteArrayView head) {
  QByteArray text;
  PlaylistLines lines([&text](const QByteArray& line, bool) {
    text += line + '\n';
    return true;
  });
  lines.Feed(head);
  lines.Finish();
  return text;
}

bool PlaylistLines::Feed(QByteArrayView bytes) {
  if (started_) return FeedText(bytes);
  start_ += bytes;
  // The longest mark has three bytes, so with three the encoding is settled. Input shorter than
  // that is started by Finish.
  return start_.size() < kUtf8Mark.size() || Start();
}

bool PlaylistLines::Finish() { return (started_ || Start()) && EndLine(); }

bool PlaylistLines::Start() {
  started_ = true;
  const QByteArray start = std::exchange(start_, {});
  QByteArrayView text(start);
  if (start.startsWith(kUtf8Mark)) {
    text = text.sliced(kUtf8Mark.size());
  } else if (start.startsWith(kUtf16LittleEndianMark)) {
    utf16_.emplace(QStringDecoder::Utf16LE);
    text = text.sliced(kUtf16LittleEndianMark.size());
  } else if (start.startsWith(kUtf16BigEndianMark)) {
    utf16_.emplace(QStringDecoder::Utf16BE);
    text = text.sliced(kUtf16BigEndianMark.size());
  }
  return FeedText(text);
}

bool PlaylistLines::FeedText(QByteArrayView text) {
  if (!utf16_) return Split(text);
  // The decoder lives across calls, so a character split between two pieces comes out whole.
  const QString decoded = utf16_->decode(text);
  return Split(decoded.toUtf8());
}

bool PlaylistLines::Split(QByteArrayView text) {
  while (!text.isEmpty()) {
    const qsizetype end = text.indexOf('\n');
    const QByteArrayView part = end < 0 ? text : text.first(end);
    const qsizetype room = kMaxLineBytes - line_.size();
    // With 16380 bytes held, room is 4: a part of 10 bytes adds 4 and the line counts as not
    // whole. Later parts of it add nothing.
    if (part.size() > room) lineWhole_ = false;
    line_ += part.first(std::min(part.size(), std::max<qsizetype>(room, 0)));
    if (end < 0) return true;
    if (!EndLine()) return false;
    text = text.sliced(end + 1);
  }
  return true;
}

bool PlaylistLines::EndLine() {
  const QByteArray line = std::exchange(line_, {}).trimmed();
  const bool whole = std::exchange(lineWhole_, true);
  return line.isEmpty() || sink_(line, whole);
}
