// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

class QWindow;

// The desktop's launch feedback (startup notification, the busy pointer or the taskbar's entry of
// a launch). A launch that hands its file to the running player ends there, so that player ends the
// launch's feedback and comes forward in its name.
namespace LaunchFeedback {

// The id the desktop launched this process with (DESKTOP_STARTUP_ID, else XDG_ACTIVATION_TOKEN).
// Read before the application object exists: Qt takes the variable away as it starts.
QByteArray StartupIdOfThisLaunch();

// Activates the top-level window as the launch asked, with the launch's time, which a window
// manager that prevents focus stealing accepts as the user's, and ends the launch's feedback.
// Without an id or without X11, Qt's own activation.
void Activate(QWindow* window, const QByteArray& startupId);

}  // namespace LaunchFeedback
