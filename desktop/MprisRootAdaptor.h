// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusAbstractAdaptor>
#include <QStringList>

#include "playback/PlayerCommands.h"

// org.mpris.MediaPlayer2: who the player is and what the desktop may ask of its window.
class MprisRootAdaptor : public QDBusAbstractAdaptor {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
  Q_PROPERTY(QString Identity READ Identity)
  Q_PROPERTY(QString DesktopEntry READ DesktopEntry)
  Q_PROPERTY(bool CanQuit READ CanQuit)
  Q_PROPERTY(bool CanRaise READ CanRaise)
  Q_PROPERTY(bool HasTrackList READ HasTrackList)
  Q_PROPERTY(QStringList SupportedUriSchemes READ SupportedUriSchemes)
  Q_PROPERTY(QStringList SupportedMimeTypes READ SupportedMimeTypes)

 public:
  // The service becomes the QObject parent and deletes the adaptor with itself; commands is held
  // by reference and must outlive both.
  MprisRootAdaptor(QObject* service, PlayerCommands& commands);

  QString Identity() const { return "Kinorama"; }
  // The id without the ".desktop" ending, as MPRIS expects it; LauncherProgress adds the ending to
  // the same id.
  QString DesktopEntry() const { return KINORAMA_APP_ID; }
  bool CanQuit() const { return true; }
  bool CanRaise() const { return true; }
  bool HasTrackList() const { return false; }
  // OpenUri in MprisPlayerAdaptor opens only what yields a local path, so no network scheme is
  // offered.
  QStringList SupportedUriSchemes() const { return {"file"}; }
  QStringList SupportedMimeTypes() const;

 public slots:
  void Quit();
  void Raise();

 private:
  PlayerCommands& commands_;
};
