// SPDX-License-Identifier: GPL-3.0-or-later
#include <malloc.h>

#include <QApplication>
#include <QFileInfo>
#include <cstdio>

#include "app/CommandLine.h"
#include "app/QtTextsInGerman.h"
#include "app/TForm1.h"
#include "desktop/InstanceHandOver.h"
#include "desktop/MprisService.h"
#include "desktop/ScreenSaverInhibitor.h"
#include "platform/QuitSignals.h"
#include "playback/PathText.h"

namespace {

// libVLC 3 can draw only into X11 windows; on Wayland, Qt runs through XWayland instead.
void PreferX11() {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
    qputenv("QT_QPA_PLATFORM", "xcb");
  }
}

// Every file gets a fresh engine player with threads of its own; glibc would give each of those
// threads its own heap, and the resident memory would grow with every switch. Pictures (a 1080p
// frame is 3 MB) are mapped one by one, so a retired player's frames go back to the system at
// once; glibc's own moving threshold would soon keep them in the heap, and a loop restart or a
// file switch would then hold two pipelines' worth of memory (1.5 times a single pass).
// A fixed mapping threshold also fixes glibc's trim threshold at 128 KB: the audio thread's blocks
// of a few hundred KB then shrink and regrow the heap top at every free (page faults, zeroing,
// 0.6 s of CPU on a 20 s clip). Twice the mapping threshold, glibc's own rule, keeps them.
void TuneHeap() {
  constexpr int kMapThreshold = 1024 * 1024;
  mallopt(M_ARENA_MAX, 2);
  mallopt(M_MMAP_THRESHOLD, kMapThreshold);
  mallopt(M_TRIM_THRESHOLD, 2 * kMapThreshold);
}

// Help and version need no display: a plain application object only translates Qt's headings.
int PrintAnswer(int argc, char* argv[], const CommandLine& commandLine) {
  QCoreApplication application(argc, argv);
  QtTextsInGerman qtTexts;
  QCoreApplication::installTranslator(&qtTexts);
  std::fputs(qPrintable(commandLine.Answer()), stdout);
  return 0;
}

// The file the command line names, as the window would play it, given so that any folder finds it.
QString AbsoluteFileNamed(const QStringList& arguments) {
  if (arguments.isEmpty() || !PathText::IsExistingFile(arguments.first())) return {};
  return QFileInfo(arguments.first()).absoluteFilePath();
}

}  // namespace

int main(int argc, char* argv[]) {
  TuneHeap();
  PreferX11();
  CommandLine commandLine(argc, argv);
  if (commandLine.AnswersAlone()) return PrintAnswer(argc, argv, commandLine);
  QApplication application(argc, argv);
  QApplication::setApplicationName("Kinorama");
  QApplication::setApplicationVersion(KINORAMA_VERSION);
  QGuiApplication::setDesktopFileName("kinorama");
  const QStringList arguments = commandLine.Arguments();
  const QString file = AbsoluteFileNamed(arguments);
  if (!commandLine.NewInstance() && !file.isEmpty() && InstanceHandOver::HandedOver(file)) return 0;
  TForm1 form1(TForm1::Setup{.arguments = arguments});
  MprisService mpris(form1.State(), form1);
  ScreenSaverInhibitor screenSaverInhibitor(form1.State());
  QObject::connect(&form1, &TForm1::TerminateRequested, &screenSaverInhibitor, &ScreenSaverInhibitor::Finish);
  QObject::connect(&form1, &TForm1::TerminateRequested, &application, &QCoreApplication::quit,
                   Qt::QueuedConnection);
  QuitSignals quitSignals;  // a logout ends the player as "Beenden" does
  QObject::connect(&quitSignals, &QuitSignals::QuitRequested, &form1, &TForm1::Quit);
  form1.show();
  return application.exec();
}
