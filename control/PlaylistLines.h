// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QStringDecoder>
#include <functional>
#include <optional>
#include <utility>

// The lines of a playlist file fed in pieces, so that reading it costs what its lines hold: blank
// lines are never kept, and of a line longer than any name only its start. A byte-order mark tells
// the encoding: UTF-16 (either order) comes out as UTF-8; any other text goes on as its bytes,
// which are what names on a disk are.
class PlaylistLines {
 public:
  static constexpr qsizetype kMaxLineBytes = 16 * 1024;
  // A line without its blanks at either end; whole is false for the start of an over-long one.
  // Returns false to stop.
  using Sink = std::function<bool(const QByteArray& line, bool whole)>;

  explicit PlaylistLines(Sink sink) : sink_(std::move(sink)) {}

  bool Feed(QByteArrayView bytes);  // false once the sink has asked to stop
  bool Finish();                    // the last line, which needs no line end

  // A file's first bytes decoded as Feed decodes them; a mark that needs more bytes is left out.
  static QByteArray Decoded(QByteArrayView head);

 private:
  bool Start();  // the first bytes tell the encoding by their mark
  bool FeedText(QByteArrayView text);
  bool Split(QByteArrayView text);
  bool EndLine();

  Sink sink_;
  QByteArray start_;  // the first bytes, until they tell whether a byte-order mark opens the file
  bool started_ = false;
  std::optional<QStringDecoder> utf16_;
  QByteArray line_;
  bool lineWhole_ = true;
};
