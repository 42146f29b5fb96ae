// SPDX-License-Identifier: GPL-3.0-or-later
#include "playback/Mp4KeyFrames.h"

#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <functional>
#include <optional>

#include "platform/FileBytes.h"

namespace {

// A table beyond this is no film's; a damaged size must not make the reader take gigabytes.
constexpr qint64 kLargestTable = qint64(64) << 20;
// Later than any film's end: what a damaged table would place there is no time.
constexpr double kLatestMs = 1e12;
// A film's boxes sit side by side in the tens; a file of millions of tiny ones would only stall the reader.
constexpr int kMostBoxesSideBySide = 4096;

struct Box {
  QByteArray type;
  qint64 payload;  // where its contents start
  qint64 end;
};

// The box that starts at `at`, if it fits before `end`.
std::optional<Box> BoxAt(QFile& file, qint64 at, qint64 end) {
  if (end - at < 8 || !file.seek(at)) return std::nullopt;
  const QByteArray header = file.read(16);
  if (header.size() < 8) return std::nullopt;
  quint64 size = qFromBigEndian<quint32>(header.constData());
  qint64 payload = at + 8;
  if (size == 1) {
    if (header.size() < 16) return std::nullopt;
    size = qFromBigEndian<quint64>(header.constData() + 8);
    payload = at + 16;
  } else if (size == 0) {
    size = quint64(end - at);  // to the end of what holds it
  }
  if (size < quint64(payload - at) || size > quint64(end - at)) return std::nullopt;
  return Box{header.mid(4, 4), payload, at + qint64(size)};
}

// The first box directly within [from, end) that is wanted.
std::optional<Box> FindIf(QFile& file, qint64 from, qint64 end,
                          const std::function<bool(const Box&)>& wanted) {
  std::optional<Box> box = BoxAt(file, from, end);
  for (int passed = 0; box && passed < kMostBoxesSideBySide; ++passed) {
    if (wanted(*box)) return box;
    box = BoxAt(file, box->end, end);
  }
  return std::nullopt;
}

std::optional<Box> Find(QFile& file, qint64 from, qint64 end, const char* type) {
  return FindIf(file, from, end, [type](const Box& box) { return box.type == type; });
}

// The box at the end of a path of types, such as "mdia/minf/stbl", within a box.
std::optional<Box> FindPath(QFile& file, const Box& within, const QList<QByteArray>& path) {
  std::optional<Box> box = within;
  for (const QByteArray& type : path) {
    if (box) box = Find(file, box->payload, box->end, type.constData());
  }
  return box;
}

QByteArray Contents(QFile& file, const std::optional<Box>& box) {
  if (!box || box->end - box->payload > kLargestTable || !file.seek(box->payload)) return {};
  return file.read(box->end - box->payload);
}

// A full box's table: its entries after version, flags and count, as many as it holds.
class Table {
 public:
  Table(const QByteArray& contents, int entryBytes) : contents_(contents), entryBytes_(entryBytes) {
    if (contents.size() < 8) return;
    const qint64 fitting = (contents.size() - 8) / entryBytes;
    count_ = std::min<qint64>(qFromBigEndian<quint32>(contents.constData() + 4), fitting);
  }
  qint64 Count() const { return count_; }
  quint32 At(qint64 entry, int field) const {
    return qFromBigEndian<quint32>(contents_.constData() + 8 + entry * entryBytes_ + field * 4);
  }

 private:
  QByteArray contents_;
  int entryBytes_;
  qint64 count_ = 0;
};

// Walks a table of runs (sample count, value) forward, sample by sample number.
class Runs {
 public:
  explicit Runs(const QByteArray& contents) : table_(contents, 8) {}
  // The sum of the values of all the samples before this one (numbered from 1, never smaller than
  // before), if a run holds it.
  std::optional<quint64> SumBefore(quint64 sample) {
    while (run_ < table_.Count() && sample >= first_ + table_.At(run_, 0)) {
      sum_ += quint64(table_.At(run_, 0)) * table_.At(run_, 1);
      first_ += table_.At(run_, 0);
      ++run_;
    }
    if (run_ == table_.Count()) return std::nullopt;
    return sum_ + (sample - first_) * table_.At(run_, 1);
  }

 private:
  Table table_;
  qint64 run_ = 0;
  quint64 first_ = 1;
  quint64 sum_ = 0;
};

bool IsVideo(QFile& file, const Box& track) {
  const QByteArray handler = Contents(file, FindPath(file, track, {"mdia", "hdlr"}));
  return handler.mid(8, 4) == "vide";
}

quint32 Timescale(QFile& file, const Box& track) {
  const QByteArray header = Contents(file, FindPath(file, track, {"mdia", "mdhd"}));
  const int at = header.startsWith('\1') ? 20 : 12;  // version 1 has 64-bit dates
  return header.size() >= at + 4 ? qFromBigEndian<quint32>(header.constData() + at) : 0;
}

// Where the track's first edit starts within its media, which then shows at 0.
qint64 EditStart(QFile& file, const Box& track) {
  const QByteArray edits = Contents(file, FindPath(file, track, {"edts", "elst"}));
  const bool wide = edits.startsWith('\1');
  if (edits.size() < (wide ? 24 : 16)) return 0;
  const qint64 start =
      wide ? qFromBigEndian<qint64>(edits.constData() + 16) : qFromBigEndian<qint32>(edits.constData() + 12);
  return std::max<qint64>(start, 0);
}

// A seek compares the time asked for with a key frame's decoding time, less the edit's start: with
// B-frames, that is a picture or two before the key frame shows.
std::vector<qint64> KeyFrameTimes(QFile& file, const Box& track) {
  const quint32 timescale = Timescale(file, track);
  const std::optional<Box> samples = FindPath(file, track, {"mdia", "minf", "stbl"});
  const Table sync(Contents(file, FindPath(file, *samples, {"stss"})), 4);
  Runs durations(Contents(file, FindPath(file, *samples, {"stts"})));
  const double editStart = double(EditStart(file, track));
  std::vector<qint64> times;
  for (qint64 entry = 0; timescale > 0 && entry < sync.Count(); ++entry) {
    const quint32 sample = sync.At(entry, 0);
    const std::optional<quint64> decoding = durations.SumBefore(sample);
    if (!decoding) break;
    const double ms = std::max(double(*decoding) - editStart, 0.0) * 1000 / timescale;
    if (ms > kLatestMs) break;
    times.push_back(qint64(ms));
  }
  std::sort(times.begin(), times.end());
  times.erase(std::unique(times.begin(), times.end()), times.end());
  return times;
}

}  // namespace

namespace Mp4KeyFrames {

std::vector<qint64> TimesMs(const QString& path) {
  QFile file;
  // A pipe under a film's name must not hold the window until someone writes to it.
  if (!FileBytes::OpenRegular(file, path)) return {};
  const std::optional<Box> movie = Find(file, 0, file.size(), "moov");
  if (!movie) return {};
  const std::optional<Box> track = FindIf(file, movie->payload, movie->end, [&file](const Box& box) {
    return box.type == "trak" && IsVideo(file, box) && FindPath(file, box, {"mdia", "minf", "stbl"});
  });
  return track ? KeyFrameTimes(file, *track) : std::vector<qint64>{};
}

}  // namespace Mp4KeyFrames
