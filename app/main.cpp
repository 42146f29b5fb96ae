// SPDX-License-Identifier: GPL-3.0-or-later
#include <malloc.h>

#include <QApplication>
#include <cstdio>
#include <optional>

#include "app/CommandLine.h"
#include "app/MainWindow.h"
#include "app/QtTextsInGerman.h"
#include "desktop/HandOverReceiver.h"
#include "desktop/InstanceHandOver.h"
#include "desktop/MprisService.h"
#include "desktop/ScreenSaverInhibitor.h"
#include "platform/LaunchFeedback.h"
#include "platform/NativeFileName.h"
#include "platform/QuitSignals.h"
#include "playback/MediaFiles.h"
#include "playback/PathText.h"
#include "widgets/DarkPalette.h"
#include "widgets/QtGermanCatalogue.h"

namespace {

// libVLC 3 can draw only into X11 windows; on Wayland, Qt runs through XWayland instead.
void PreferX11() {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
    qputenv("QT_QPA_PLATFORM", "xcb");
  }
}

// Every file gets a fresh engine player with threads of its own; glibc would give each of those
// threads its own heap, and the resident memory would grow with every switch. Pictures are mapped
// one by one, so a retired player's frames go back to the system at once; glibc's own moving
// threshold would soon keep them in the heap, and a loop restart or a file switch would then hold
// two pipelines' worth of memory (bench/run.sh measures both).
// A fixed mapping threshold also fixes glibc's small default trim threshold: the audio thread's
// blocks would then shrink and regrow the heap top at every free (page faults and zeroing).
// Twice the mapping threshold, glibc's own rule, keeps them.
void TuneHeap() {
  constexpr int kMapThreshold = 1024 * 1024;
  mallopt(M_ARENA_MAX, 2);
  mallopt(M_MMAP_THRESHOLD, kMapThreshold);
  mallopt(M_TRIM_THRESHOLD, 2 * kMapThreshold);
}

// Help, version and mistakes need no display: a plain application object only translates Qt's headings.
int PrintAnswer(int argc, char* argv[], const CommandLine& commandLine) {
  QCoreApplication application(argc, argv);
  QtTextsInGerman qtTexts;
  QCoreApplication::installTranslator(&qtTexts);
  const CommandLine::Answer answer = commandLine.AnswerAlone();
  std::fputs(qPrintable(answer.text), answer.exitCode == 0 ? stdout : stderr);
  return answer.exitCode;
}

// Why the argument is left out; empty when it names a file, or a folder with media files.
QString WhyNotPlayable(const QString& argument) {
  const QString shown = NativeFileName::Shown(argument);
  if (PathText::IsExistingFile(argument)) return {};
  if (argument.contains("://")) {
    return QCoreApplication::translate("main",
                                       "kinorama: „%1“ ist keine Datei; Kinorama spielt nur Dateien.\n")
        .arg(shown);
  }
  if (PathText::IsFolder(argument)) {
    if (!MediaFiles::InFolder(argument).isEmpty()) return {};
    return QCoreApplication::translate("main", "kinorama: Im Ordner „%1“ ist keine Video- oder Audiodatei.\n")
        .arg(shown);
  }
  return QCoreApplication::translate("main", "kinorama: „%1“ gibt es nicht.\n").arg(shown);
}

// The arguments that name something to play, in their order; each other one is named on the error
// output with its reason.
QStringList PlayableArguments(const QStringList& arguments) {
  QStringList playable;
  for (const QString& argument : arguments) {
    const QString why = WhyNotPlayable(argument);
    if (why.isEmpty()) {
      playable << argument;
    } else {
      std::fputs(qPrintable(why), stderr);
    }
  }
  return playable;
}

// A launch with files, while a player runs, gives them all to that player and ends (0); a launch
// that names nothing to play ends (1). Otherwise this launch is the player.
std::optional<int> EndedByRunningPlayer(const CommandLine& commandLine, const QStringList& playable,
                                        const QByteArray& startupId) {
  if (commandLine.NewInstance() || commandLine.Arguments().isEmpty()) return std::nullopt;
  if (!playable.isEmpty()) {
    // Absolute, so that the running player finds them from any folder.
    QStringList absolute;
    for (const QString& path : playable) absolute << PathText::Absolute(path);
    if (InstanceHandOver::HandedOver(absolute, startupId)) return 0;
    return std::nullopt;
  }
  if (!InstanceHandOver::PlayerRuns()) return std::nullopt;
  return 1;
}

}  // namespace

int main(int argc, char* argv[]) {
  TuneHeap();
  PreferX11();
  const CommandLine commandLine(argc, argv);
  if (commandLine.AnswersAlone()) return PrintAnswer(argc, argv, commandLine);
  const QByteArray startupId = LaunchFeedback::StartupIdOfThisLaunch();
  // Qt reads no option of its own: the command line is the program's alone.
  int qtArgc = 1;
  QApplication application(qtArgc, argv);
  QApplication::setApplicationName("Kinorama");
  QApplication::setApplicationVersion(KINORAMA_VERSION);
  QGuiApplication::setDesktopFileName(KINORAMA_APP_ID);
  const QStringList playable = PlayableArguments(commandLine.Arguments());
  if (const auto exitCode = EndedByRunningPlayer(commandLine, playable, startupId)) return *exitCode;
  // At once: launches that follow this one close behind queue their files in the order they came.
  HandOverReceiver handOverReceiver;
  DarkPalette::ApplyToApplication();
  QtGermanCatalogue qtTexts;
  QCoreApplication::installTranslator(&qtTexts);
  MainWindow form1(MainWindow::Setup{.arguments = playable});
  PlaybackController& controller = form1.Controller();
  MprisService mpris(controller.State(), controller);
  ScreenSaverInhibitor screenSaverInhibitor(controller.State());
  QObject::connect(&form1, &MainWindow::TerminateRequested, &screenSaverInhibitor,
                   &ScreenSaverInhibitor::Finish);
  QObject::connect(&form1, &MainWindow::TerminateRequested, &application, &QCoreApplication::quit,
                   Qt::QueuedConnection);
  QuitSignals quitSignals;  // a logout ends the player as "Beenden" does
  QObject::connect(&quitSignals, &QuitSignals::QuitRequested, &controller, &PlaybackController::Quit);
  form1.show();
  handOverReceiver.Serve(controller);
  return application.exec();
}
