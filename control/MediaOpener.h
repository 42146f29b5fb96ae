// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QStringList>
#include <QThreadPool>
#include <functional>

// What the user opened, as the files to play: folders as their media files in natural order,
// playlist files as the files they list (PlaylistFileReader), shortcuts as their targets, any other
// name as itself. Folders and lists are read on a worker thread, however big they are; every
// answer comes on this object's thread, in the order asked. Names alone are answered at once
// while nothing is being read.
class MediaOpener : public QObject {
  Q_OBJECT

 public:
  enum class Folders { AsNamed, AsTheirMediaFiles };
  struct Files {
    QStringList files;  // in order
    int skipped = 0;    // entries of lists that name no local file
    bool cut = false;   // a list was too long: of its files, the first listed ones are here
    int listed = 0;     // files that came from lists
  };
  using Answer = std::function<void(const Files&)>;

  explicit MediaOpener(QObject* parent = nullptr);
  ~MediaOpener() override;

  void Open(const QStringList& paths, Folders folders, Answer answer);
  bool Reading() const { return pending_ > 0; }

 private:
  static Files Expand(const QStringList& paths, Folders folders);
  static bool NeedsReading(const QStringList& paths, Folders folders);

  QThreadPool worker_;
  int pending_ = 0;
};
