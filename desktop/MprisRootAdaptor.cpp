// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/MprisRootAdaptor.h"

#include "assets/MimeTypes.h"

// Passes the desktop's Quit and Raise on to the player's commands and answers its question for
// MIME types from KinoramaMimeTypes.
MprisRootAdaptor::MprisRootAdaptor(QObject* service, PlayerCommands& commands)
    : QDBusAbstractAdaptor(service), commands_(commands) {}

QStringList MprisRootAdaptor::SupportedMimeTypes() const { return KinoramaMimeTypes(); }

void MprisRootAdaptor::Quit() { commands_.Quit(); }

void MprisRootAdaptor::Raise() { commands_.Raise({}); }
