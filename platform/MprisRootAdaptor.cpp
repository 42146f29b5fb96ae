/*
 * Answers the application-level MPRIS requests by passing them to the main window: quitting runs
 * its menu handler, and raising restores, shows and activates it.
 */
#include "platform/MprisRootAdaptor.h"

#include "app/TForm1.h"

MprisRootAdaptor::MprisRootAdaptor(QObject* service, TForm1& form)
    : QDBusAbstractAdaptor(service), form_(form) {}

QStringList MprisRootAdaptor::SupportedMimeTypes() const {
  return {"video/mp4",          "video/x-matroska", "video/webm",  "video/x-msvideo",  "video/quicktime",
          "video/mpeg",         "video/mp2t",       "video/ogg",   "video/x-flv",      "video/x-ms-wmv",
          "audio/mpeg",         "audio/mp4",        "audio/aac",   "audio/flac",       "audio/ogg",
          "audio/x-vorbis+ogg", "audio/x-opus+ogg", "audio/x-wav", "audio/x-matroska", "audio/x-ms-wma"};
}

void MprisRootAdaptor::Quit() { form_.MenuItem1Click(); }

void MprisRootAdaptor::Raise() {
  // Clears the minimized bit alone, so that a maximized or full-screen window comes back in that
  // state.
  form_.setWindowState(form_.windowState() & ~Qt::WindowMinimized);
  form_.show();
  form_.raise();
  form_.activateWindow();
}
