#include "desktop/MprisRootAdaptor.h"

MprisRootAdaptor::MprisRootAdaptor(QObject* service, PlayerCommands& commands)
    : QDBusAbstractAdaptor(service), commands_(commands) {}

QStringList MprisRootAdaptor::SupportedMimeTypes() const {
  return {"video/mp4",          "video/x-matroska", "video/webm",  "video/x-msvideo",  "video/quicktime",
          "video/mpeg",         "video/mp2t",       "video/ogg",   "video/x-flv",      "video/x-ms-wmv",
          "audio/mpeg",         "audio/mp4",        "audio/aac",   "audio/flac",       "audio/ogg",
          "audio/x-vorbis+ogg", "audio/x-opus+ogg", "audio/x-wav", "audio/x-matroska", "audio/x-ms-wma"};
}

void MprisRootAdaptor::Quit() { commands_.Quit(); }

void MprisRootAdaptor::Raise() { commands_.Raise(); }
