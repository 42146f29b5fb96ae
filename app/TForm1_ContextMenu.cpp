// SPDX-License-Identifier: GPL-3.0-or-later
// The context menu of the video and the info window.
#include <QAction>
#include <QMenu>

#include "app/TForm1.h"
#include "menu/TForm3.h"
#include "widgets/AppCursor.h"
#include "widgets/TPanel.h"

namespace {

// The design heights of the two bars (35 + 20), never measured: a start that shows the bars
// again leaves the height alone, and the next "Menü" takes the same amount once more.
constexpr int kBarsHeight = 55;

}  // namespace

void TForm1::PopupMenu1Popup() {
  AppCursor::Reveal();
  BuildSubtitleMenu(MenuUntertitel);
  BuildAudioTrackMenu(MenuAudioSpur);
}

void TForm1::MenuIAnAusClick() {
  if (IsFullScreen()) return;
  const bool showBars = !MenuIAnAus->isChecked();
  MenuIAnAus->setChecked(showBars);
  Panel2->setVisible(showBars);
  Panel3->setVisible(showBars);
  resize(width(), height() + (showBars ? kBarsHeight : -kBarsHeight));
}

void TForm1::MenuInfoClick() {
  Form3->move(x() + 50, y() + 50);
  // Window modality keeps the main window from input without a nested loop, so playback goes on.
  Form3->setWindowModality(Qt::ApplicationModal);
  Form3->show();
}

void TForm1::MenuItem1Click() { Terminate(); }
