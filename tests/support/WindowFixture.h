// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QStringList>
#include <memory>

#include "app/MainWindow.h"

class PlaylistWindow;
class InfoWindow;

// What a test changes of the real main window; the rest is as the program starts without a file.
struct MainWindowOptions {
  std::unique_ptr<EngineBackend> engine;  // none: the real engine
  std::unique_ptr<PowerActions> power;    // none: the real power actions
  QStringList arguments;                  // the player's command line, never the test program's
  bool show = true;
};

// Builds the main window and, unless told otherwise, shows it and waits until it is exposed.
std::unique_ptr<MainWindow> MakeMainWindow(MainWindowOptions options = {});

// A control by its object name; a missing one ends the test program.
QObject* NamedControl(const QObject& form, const char* name);

template <typename Control>
Control* Find(const QObject& form, const char* name) {
  return static_cast<Control*>(NamedControl(form, name));
}

// The playlist and the info window are windows of their own, not children of the main window.
PlaylistWindow* FindPlaylistWindow();
InfoWindow* FindInfoWindow();
