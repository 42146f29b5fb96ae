// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/PlayerKeys.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <algorithm>
#include <iterator>

#include "control/PlaybackController.h"
#include "widgets/FramelessChrome.h"

namespace {

// Turns key presses into player actions and describes the same keys as text, both from one table,
// so a changed row changes both. Handle looks a press up in kBindings and runs the row's function
// on a Target. That function calls the controller or the chrome directly, or emits a signal of
// PlayerKeys for others to answer, and its bool comes back out of Handle to tell if the key was
// used. Lines runs nothing: it walks the table, folds neighbouring keys of one action together and
// adds the mouse gestures.
constexpr qint64 kSeekStepMs = 3000;
constexpr int kVolumeStep = 5;

using Group = PlayerKeys::Group;

// Everything an action may touch, passed in one reference so that all actions share one signature.
// Handle builds it for a single call; an action must not keep it.
struct Target {
  PlaybackController& controller;
  FramelessChrome& chrome;
  PlayerKeys& keys;
};

// True when the key was used.
using Act = bool (*)(const Target& target);

// The slot is a template argument rather than a captured value, so each instance is a plain
// function that fits Act and can stand in a constant table.
template <auto slot>
bool Call(const Target& target) {
  (target.controller.*slot)();
  // The key counts as used even if the controller had nothing to do, so it doesn't go on to the
  // focused control as well.
  return true;
}

// A controller call with the argument the key stands for.
template <auto slot, auto argument>
bool CallWith(const Target& target) {
  (target.controller.*slot)(argument);
  return true;
}

template <auto signal>
bool Ask(const Target& target) {
  // A signal has no answer to wait for: the key counts as used whether or not anything is
  // connected.
  emit(target.keys.*signal)();
  return true;
}

bool ToggleFullScreen(const Target& target) {
  target.chrome.ToggleFullScreen();
  return true;
}

// Outside full screen Esc goes on to the focused control.
bool LeaveFullScreen(const Target& target) {
  // Find has already settled on this row, so the false becomes Handle's result; no other row gets
  // a turn.
  if (!target.chrome.IsFullScreen()) return false;
  target.chrome.LeaveFullScreen();
  return true;
}

// A key without modifiers of its own works with any held, so Ctrl+Right seeks as Right does; a key
// that names modifiers is found first, and works with exactly those.
enum class Modifiers { Any, Exact };

// One row of the key table. The modifiers inside keys are compared only for Exact rows. Handle
// calls act without a null check, so each row needs one. The action is the source text, translated
// when Lines runs.
struct Binding {
  QKeyCombination keys;
  Modifiers modifiers;
  Group group;
  const char* action;
  Act act;
};

// Every key of the player; a key named nowhere here goes on to the focused control. Keys that do the
// same stand next to each other, so the keys page shows them on one line.
const Binding kBindings[] = {
    {Qt::Key_Space, Modifiers::Any, Group::Playback, "Pause / weiter",
     Call<&PlaybackController::TogglePlayPause>},
    {Qt::Key_Up, Modifiers::Any, Group::Playback, "Pause / weiter",
     Call<&PlaybackController::TogglePlayPause>},
    {Qt::Key_Down, Modifiers::Any, Group::Playback, "Pause / weiter",
     Call<&PlaybackController::TogglePlayPause>},
    {Qt::Key_Plus, Modifiers::Any, Group::Playback, "Schneller", Call<&PlaybackController::Faster>},
    {Qt::Key_Minus, Modifiers::Any, Group::Playback, "Langsamer", Call<&PlaybackController::Slower>},
    {Qt::Key_Backspace, Modifiers::Any, Group::Playback, "Normale Geschwindigkeit",
     Call<&PlaybackController::NormalSpeed>},
    {Qt::Key_Period, Modifiers::Any, Group::Playback, "Angehalten: nächstes Bild",
     Call<&PlaybackController::StepFrameForward>},
    {Qt::Key_Comma, Modifiers::Any, Group::Playback, "Angehalten: Bild davor",
     Call<&PlaybackController::StepFrameBack>},
    {Qt::Key_Left, Modifiers::Any, Group::Jumps, "3 s zurück",
     [](const Target& target) { return target.controller.SeekBy(-kSeekStepMs), true; }},
    {Qt::Key_Right, Modifiers::Any, Group::Jumps, "3 s vor",
     [](const Target& target) { return target.controller.SeekBy(kSeekStepMs), true; }},
    {Qt::Key_PageDown, Modifiers::Any, Group::Jumps, "Nächstes Kapitel",
     Call<&PlaybackController::NextChapter>},
    {Qt::Key_PageUp, Modifiers::Any, Group::Jumps, "Anfang des Kapitels, im Kapitelanfang das davor",
     Call<&PlaybackController::PreviousChapter>},
    {Qt::Key_Home, Modifiers::Any, Group::Jumps, "Fortgesetzte Datei von vorn",
     Call<&PlaybackController::RestartFromBeginning>},
    {Qt::CTRL | Qt::Key_Up, Modifiers::Exact, Group::PictureAndSound, "Lauter",
     CallWith<&PlaybackController::ChangeVolumeBy, kVolumeStep>},
    {Qt::Key_0, Modifiers::Any, Group::PictureAndSound, "Lauter",
     CallWith<&PlaybackController::ChangeVolumeBy, kVolumeStep>},
    {Qt::CTRL | Qt::Key_Down, Modifiers::Exact, Group::PictureAndSound, "Leiser",
     CallWith<&PlaybackController::ChangeVolumeBy, -kVolumeStep>},
    {Qt::Key_9, Modifiers::Any, Group::PictureAndSound, "Leiser",
     CallWith<&PlaybackController::ChangeVolumeBy, -kVolumeStep>},
    {Qt::Key_M, Modifiers::Any, Group::PictureAndSound, "Ton aus / an",
     Call<&PlaybackController::ToggleMute>},
    {Qt::Key_G, Modifiers::Exact, Group::PictureAndSound, "Untertitel 0,1 s früher",
     CallWith<&PlaybackController::ShiftSubtitles, qint64(-100)>},
    {Qt::SHIFT | Qt::Key_G, Modifiers::Exact, Group::PictureAndSound, "Untertitel 1 s früher",
     CallWith<&PlaybackController::ShiftSubtitles, qint64(-1000)>},
    {Qt::Key_H, Modifiers::Exact, Group::PictureAndSound, "Untertitel 0,1 s später",
     CallWith<&PlaybackController::ShiftSubtitles, qint64(100)>},
    {Qt::SHIFT | Qt::Key_H, Modifiers::Exact, Group::PictureAndSound, "Untertitel 1 s später",
     CallWith<&PlaybackController::ShiftSubtitles, qint64(1000)>},
    {Qt::Key_J, Modifiers::Exact, Group::PictureAndSound, "Ton 0,1 s früher",
     CallWith<&PlaybackController::ShiftSound, qint64(-100)>},
    {Qt::SHIFT | Qt::Key_J, Modifiers::Exact, Group::PictureAndSound, "Ton 1 s früher",
     CallWith<&PlaybackController::ShiftSound, qint64(-1000)>},
    {Qt::Key_K, Modifiers::Exact, Group::PictureAndSound, "Ton 0,1 s später",
     CallWith<&PlaybackController::ShiftSound, qint64(100)>},
    {Qt::SHIFT | Qt::Key_K, Modifiers::Exact, Group::PictureAndSound, "Ton 1 s später",
     CallWith<&PlaybackController::ShiftSound, qint64(1000)>},
    {Qt::CTRL | Qt::SHIFT | Qt::Key_Left, Modifiers::Exact, Group::PictureAndSound,
     "Untertitel so verschieben, dass die Zeile davor jetzt beginnt",
     CallWith<&PlaybackController::SyncSubtitlesToLine, -1>},
    {Qt::CTRL | Qt::SHIFT | Qt::Key_Right, Modifiers::Exact, Group::PictureAndSound,
     "Untertitel so verschieben, dass die nächste Zeile jetzt beginnt",
     CallWith<&PlaybackController::SyncSubtitlesToLine, 1>},
    {Qt::CTRL | Qt::Key_Backspace, Modifiers::Exact, Group::PictureAndSound,
     "Untertitel und Ton ohne Versatz", Call<&PlaybackController::ClearDelays>},
    {Qt::Key_A, Modifiers::Exact, Group::PictureAndSound,
     "Seitenverhältnis: Automatisch, 16:9, 4:3, 2,35:1, 1:1", Call<&PlaybackController::NextAspect>},
    {Qt::Key_C, Modifiers::Exact, Group::PictureAndSound, "Zuschnitt: Aus, 16:9, 2,35:1",
     Call<&PlaybackController::NextCrop>},
    {Qt::Key_Z, Modifiers::Exact, Group::PictureAndSound, "Bild füllt das Fenster / ganzes Bild",
     Call<&PlaybackController::ToggleFill>},
    {Qt::Key_F11, Modifiers::Any, Group::Window, "Vollbild an / aus", ToggleFullScreen},
    {Qt::Key_F, Modifiers::Any, Group::Window, "Vollbild an / aus", ToggleFullScreen},
    {Qt::Key_Escape, Modifiers::Any, Group::Window, "Vollbild verlassen", LeaveFullScreen},
    {Qt::Key_Menu, Modifiers::Any, Group::Window, "Kontextmenü", Ask<&PlayerKeys::ContextMenuRequested>},
    {Qt::SHIFT | Qt::Key_F10, Modifiers::Exact, Group::Window, "Kontextmenü",
     Ask<&PlayerKeys::ContextMenuRequested>},
    {Qt::Key_F1, Modifiers::Exact, Group::Window, "Diese Tastenkürzel", Ask<&PlayerKeys::KeysPageRequested>},
    {Qt::CTRL | Qt::Key_O, Modifiers::Exact, Group::List, "Datei öffnen",
     Ask<&PlayerKeys::OpenFileRequested>},
};

// Text for Lines only: a row added here shows a gesture but makes nothing happen.
struct MouseAction {
  Group group;
  const char* gesture;
  const char* action;
};

// What the mouse does; the window's controls carry it out.
constexpr MouseAction kMouseActions[] = {
    {Group::Playback, "Klick aufs Bild", "Pause / weiter"},
    {Group::Jumps, "Klick auf die Positionsleiste", "Dorthin springen"},
    {Group::Jumps, "Zeiger auf der Positionsleiste", "Zeit und Bild dieser Stelle"},
    {Group::PictureAndSound, "Mausrad über Bild oder Lautstärke", "Lautstärke"},
    {Group::Window, "Doppelklick aufs Bild", "Vollbild an / aus"},
    {Group::Window, "Rechtsklick aufs Bild", "Kontextmenü"},
    {Group::Window, "Bild oder obere Leiste ziehen", "Fenster verschieben"},
    {Group::Window, "Rand oder Griff ziehen", "Fenstergröße ändern"},
    {Group::List, "Dateien oder Ordner aufs Fenster ziehen", "Abspielen und in die Liste"},
    {Group::List, "Dateien auf die Liste ziehen", "In die Liste"},
    {Group::List, "Doppelklick auf eine Zeile der Liste", "Diese Datei abspielen"},
};

// The modifiers an Exact row is compared on. Qt also reports others, such as KeypadModifier for
// keys of the number pad; without this mask Ctrl with the pad's arrow up would arrive as Control
// plus Keypad and miss the Ctrl+Up row.
constexpr Qt::KeyboardModifiers kNamedModifiers =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

bool Matches(const Binding& binding, Qt::Key key, Qt::KeyboardModifiers modifiers, Modifiers kind) {
  // The row must belong to the pass Find is making, or an Any row could win before a later Exact
  // row was looked at.
  if (binding.modifiers != kind || binding.keys.key() != key) return false;
  // Exact means equal, not included: G held with Shift matches only the Shift+G row (-1000 ms),
  // and G alone only the plain one (-100 ms).
  return kind == Modifiers::Any || binding.keys.keyboardModifiers() == (modifiers & kNamedModifiers);
}

// Two passes over the table. Ctrl+Up matches an Exact row in the first and changes the volume by
// 5; Ctrl+Shift+Up matches none there, so the second finds the plain Up row and toggles pause.
const Binding* Find(Qt::Key key, Qt::KeyboardModifiers modifiers) {
  for (Modifiers kind : {Modifiers::Exact, Modifiers::Any}) {
    const auto* found = std::find_if(std::begin(kBindings), std::end(kBindings), [&](const Binding& binding) {
      return Matches(binding, key, modifiers, kind);
    });
    // Within one pass the earlier row wins, so a second row with the same key, kind and modifiers
    // would never run.
    if (found != std::end(kBindings)) return found;
  }
  // Reached by Ctrl+G, for one: G has Exact rows only, and none of them names Ctrl.
  return nullptr;
}

QString KeyName(Qt::Key key) {
  switch (key) {
    case Qt::Key_Space: return PlayerKeys::tr("Leertaste");
    case Qt::Key_Up: return PlayerKeys::tr("Pfeil hoch");
    case Qt::Key_Down: return PlayerKeys::tr("Pfeil runter");
    case Qt::Key_Left: return PlayerKeys::tr("Pfeil links");
    case Qt::Key_Right: return PlayerKeys::tr("Pfeil rechts");
    case Qt::Key_PageUp: return PlayerKeys::tr("Bild auf");
    case Qt::Key_PageDown: return PlayerKeys::tr("Bild ab");
    case Qt::Key_Home: return PlayerKeys::tr("Pos1");
    case Qt::Key_Backspace: return PlayerKeys::tr("Rücktaste");
    case Qt::Key_Menu: return PlayerKeys::tr("Menütaste");
    // Letters, digits, signs and function keys, in Qt's spelling that doesn't change with the
    // language.
    default: return QKeySequence(key).toString(QKeySequence::PortableText);
  }
}

// Spells out Ctrl and Shift, the only modifiers the table uses: Ctrl+Shift+Left becomes
// "Strg+Umschalt+Pfeil links". A row with Alt or Meta needs a line here too, or its name would
// lack that modifier.
QString CombinationName(QKeyCombination keys) {
  QString name;
  if (keys.keyboardModifiers().testFlag(Qt::ControlModifier)) name += PlayerKeys::tr("Strg+");
  if (keys.keyboardModifiers().testFlag(Qt::ShiftModifier)) name += PlayerKeys::tr("Umschalt+");
  return name + KeyName(keys.key());
}

}  // namespace

// Keeps references without owning them: controller and chrome must live as long as Handle can be
// called.
PlayerKeys::PlayerKeys(PlaybackController& controller, FramelessChrome& chrome, QObject* parent)
    : QObject(parent), controller_(controller), chrome_(chrome) {}

// False means that no row matched or that the action declined, as Esc does outside full screen.
bool PlayerKeys::Handle(const QKeyEvent& event) {
  const Binding* binding = Find(Qt::Key(event.key()), event.modifiers());
  return binding && binding->act({controller_, chrome_, *this});
}

QList<PlayerKeys::Line> PlayerKeys::Lines() {
  QList<Line> lines;
  for (const Binding& binding : kBindings) {
    const QString action = tr(binding.action);
    // The empty check comes first because last() needs an element. Only the line just added is
    // compared, by its translated text, so keys of one action that stand apart in the table would
    // give two lines.
    if (!lines.isEmpty() && lines.last().action == action && lines.last().group == binding.group) {
      lines.last().combinations.append(binding.keys);
      // Space, Up and Down end up as one line: "Leertaste, Pfeil hoch, Pfeil runter".
      lines.last().keys += ", " + CombinationName(binding.keys);
    } else {
      lines.append({binding.group, {binding.keys}, CombinationName(binding.keys), action});
    }
  }
  // Mouse lines carry no key combinations, and the gesture takes the place of the key names.
  for (const MouseAction& mouse : kMouseActions)
    lines.append({mouse.group, {}, tr(mouse.gesture), tr(mouse.action)});
  // Brings the mouse lines, appended last, into their groups. The sort must be stable: it keeps
  // table order within a group, with the keys before the gestures.
  std::stable_sort(lines.begin(), lines.end(),
                   [](const Line& first, const Line& second) { return first.group < second.group; });
  return lines;
}

QString PlayerKeys::GroupName(Group group) {
  switch (group) {
    case Group::Playback: return tr("Wiedergabe");
    case Group::Jumps: return tr("Springen");
    case Group::PictureAndSound: return tr("Bild und Ton");
    case Group::Window: return tr("Fenster");
    case Group::List: return tr("Liste");
  }
  // The switch has no default, so a compiler can warn when a new group lacks a name; a value
  // outside the enum gives an empty string.
  return {};
}
