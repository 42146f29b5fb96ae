// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/PlayerKeys.h"

#include <QKeyEvent>
#include <algorithm>
#include <iterator>

#include "control/PlaybackController.h"
#include "widgets/FramelessChrome.h"

namespace {

constexpr qint64 kSeekStepMs = 3000;
constexpr int kVolumeStep = 5;

struct ControllerKey {
  int key;
  void (*act)(PlaybackController& controller);
};

void TogglePlayPause(PlaybackController& controller) { controller.TogglePlayPause(); }

// The keys for the controller; a key named nowhere here goes on to the focused control.
constexpr ControllerKey kControllerKeys[] = {
    {Qt::Key_Space, TogglePlayPause},
    {Qt::Key_Up, TogglePlayPause},
    {Qt::Key_Down, TogglePlayPause},
    {Qt::Key_Left, [](PlaybackController& controller) { controller.SeekBy(-kSeekStepMs); }},
    {Qt::Key_Right, [](PlaybackController& controller) { controller.SeekBy(kSeekStepMs); }},
    {Qt::Key_Home, [](PlaybackController& controller) { controller.RestartFromBeginning(); }},
    {Qt::Key_PageDown, [](PlaybackController& controller) { controller.NextChapter(); }},
    {Qt::Key_PageUp, [](PlaybackController& controller) { controller.PreviousChapter(); }},
    {Qt::Key_Plus, [](PlaybackController& controller) { controller.Faster(); }},
    {Qt::Key_Minus, [](PlaybackController& controller) { controller.Slower(); }},
    {Qt::Key_Backspace, [](PlaybackController& controller) { controller.NormalSpeed(); }},
    {Qt::Key_Period, [](PlaybackController& controller) { controller.StepFrameForward(); }},
    {Qt::Key_Comma, [](PlaybackController& controller) { controller.StepFrameBack(); }},
    {Qt::Key_9, [](PlaybackController& controller) { controller.ChangeVolumeBy(-kVolumeStep); }},
    {Qt::Key_0, [](PlaybackController& controller) { controller.ChangeVolumeBy(kVolumeStep); }},
    {Qt::Key_M, [](PlaybackController& controller) { controller.ToggleMute(); }},
};

// The keyboard's ways to the context menu, so that every item can be reached without a mouse.
bool IsContextMenuKey(const QKeyEvent& event) {
  return event.key() == Qt::Key_Menu ||
         (event.key() == Qt::Key_F10 && event.modifiers() == Qt::ShiftModifier);
}

// Ctrl makes the arrows that pause the volume's keys; 0 for any other key.
int VolumeStepOfArrow(const QKeyEvent& event) {
  if (!event.modifiers().testFlag(Qt::ControlModifier)) return 0;
  if (event.key() == Qt::Key_Up) return kVolumeStep;
  if (event.key() == Qt::Key_Down) return -kVolumeStep;
  return 0;
}

}  // namespace

PlayerKeys::PlayerKeys(PlaybackController& controller, FramelessChrome& chrome, QObject* parent)
    : QObject(parent), controller_(controller), chrome_(chrome) {}

bool PlayerKeys::Handle(const QKeyEvent& event) {
  if (event.matches(QKeySequence::Open)) {
    emit OpenFileRequested();
    return true;
  }
  if (IsContextMenuKey(event)) {
    emit ContextMenuRequested();
    return true;
  }
  if (const int step = VolumeStepOfArrow(event)) {
    controller_.ChangeVolumeBy(step);
    return true;
  }
  return HandleKey(event.key());
}

bool PlayerKeys::HandleKey(int key) {
  if (key == Qt::Key_Escape) return LeaveFullScreen();
  if (key == Qt::Key_F11 || key == Qt::Key_F) {
    chrome_.ToggleFullScreen();
    return true;
  }
  const auto* found = std::find_if(std::begin(kControllerKeys), std::end(kControllerKeys),
                                   [key](const ControllerKey& entry) { return entry.key == key; });
  if (found == std::end(kControllerKeys)) return false;
  found->act(controller_);
  return true;
}

// Outside full screen Esc goes on to the focused control.
bool PlayerKeys::LeaveFullScreen() {
  if (!chrome_.IsFullScreen()) return false;
  chrome_.LeaveFullScreen();
  return true;
}
