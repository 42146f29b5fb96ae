// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "control/ChosenSubtitle.h"
#include "control/MatroskaSubtitleLines.h"
#include "playback/EngineBackend.h"

// A chosen text track inside a Matroska file plays from a copy of it, read out beside the event loop.
// libVLC's Matroska reader starts a seek at the picture's key frame and never sees a line that began
// before it, so a line running at the target stayed hidden until the next one; the engine reads a
// subtitle file whole and shows it at once.
class MatroskaSubtitleStandIn : public QObject {
  Q_OBJECT

 public:
  explicit MatroskaSubtitleStandIn(EngineBackend& engine);

  void FileStarting(const QString& path);
  void SubtitleFileAdded(const QString& path) { chosen_.SubtitleFileAdded(path); }
  // Once the track chosen now is copied, its copy takes its place; each track of the file is read once.
  void SubtitleChosen();

 private:
  void TakeTrack(const QString& path, int index, const QString& codecId, const QByteArray& text);
  void StandIn(int index);

  EngineBackend& engine_;
  ChosenSubtitle chosen_;
  QString path_;
  std::unique_ptr<QTemporaryDir> copies_;  // of the file playing
  QHash<int, QString> copyByTrack_;        // empty while the track is being read or could not be
  int reading_ = -1;
  MatroskaSubtitleLines reader_;
};
