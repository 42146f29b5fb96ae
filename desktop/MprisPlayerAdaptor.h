// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QVariantMap>

#include "playback/PlayerCommands.h"
#include "playback/PlayerState.h"

// org.mpris.MediaPlayer2.Player: media keys and desktop widgets reach the player's commands here,
// and learn from PropertiesChanged, sent as the player state changes, what the player did on its own.
class MprisPlayerAdaptor : public QDBusAbstractAdaptor {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
  Q_PROPERTY(QString PlaybackStatus READ PlaybackStatus)
  Q_PROPERTY(QVariantMap Metadata READ Metadata)
  Q_PROPERTY(double Volume READ Volume WRITE SetVolume)
  Q_PROPERTY(qlonglong Position READ Position)
  Q_PROPERTY(double Rate READ Rate WRITE SetRate)
  Q_PROPERTY(double MinimumRate READ MinimumRate)
  Q_PROPERTY(double MaximumRate READ MaximumRate)
  Q_PROPERTY(QString LoopStatus READ LoopStatus WRITE SetLoopStatus)
  Q_PROPERTY(bool Shuffle READ Shuffle)
  Q_PROPERTY(bool CanGoNext READ CanGoNext)
  Q_PROPERTY(bool CanGoPrevious READ CanGoPrevious)
  Q_PROPERTY(bool CanPlay READ CanPlay)
  Q_PROPERTY(bool CanPause READ CanPause)
  Q_PROPERTY(bool CanSeek READ CanSeek)
  Q_PROPERTY(bool CanControl READ CanControl)

 public:
  MprisPlayerAdaptor(QObject* service, PlayerState& state, PlayerCommands& commands,
                     const QDBusConnection& bus, const QString& objectPath);

  QString PlaybackStatus() const;
  QVariantMap Metadata() const;
  double Volume() const;
  void SetVolume(double volume);
  qlonglong Position() const;
  double Rate() const { return state_.Rate(); }
  // 0 means a pause; other speeds are kept between the minimum and the maximum.
  void SetRate(double rate);
  double MinimumRate() const;
  double MaximumRate() const;
  // The loop of the whole list; a single file cannot repeat.
  QString LoopStatus() const;
  void SetLoopStatus(const QString& status);
  bool Shuffle() const { return false; }
  bool CanGoNext() const;
  bool CanGoPrevious() const;
  bool CanPlay() const;
  bool CanPause() const;
  bool CanSeek() const;
  bool CanControl() const { return true; }

 public slots:
  void PlayPause();
  void Play();
  void Pause();
  void Stop();
  void Next();
  void Previous();
  void Seek(qlonglong offset);
  void SetPosition(const QDBusObjectPath& trackId, qlonglong position);
  void OpenUri(const QString& uri);

 signals:
  void Seeked(qlonglong position);

 private:
  QDBusObjectPath TrackId() const;
  bool HasFile() const;
  void AnnounceSeek(qint64 ms);
  QVariantMap WatchedProperties() const;
  void ScheduleAnnouncement();
  void AnnounceChanges();

  PlayerState& state_;
  PlayerCommands& commands_;
  QDBusConnection bus_;
  QString objectPath_;
  QVariantMap announced_;
  bool announcementScheduled_ = false;
};
