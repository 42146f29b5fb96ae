// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/BarReadouts.h"

#include <QLocale>

#include "playback/MediaTime.h"
#include "playback/PlayerState.h"
#include "widgets/BottomBar.h"
#include "widgets/PositionBar.h"
#include "widgets/TopBar.h"

BarReadouts::BarReadouts(const PlayerState& state, TopBar& topBar, BottomBar& bottomBar, QObject* parent)
    : QObject(parent), state_(state), topBar_(topBar), bottomBar_(bottomBar) {
  connect(&state, &PlayerState::StateChanged, this, &BarReadouts::ShowPlaybackState);
  connect(&state, &PlayerState::VideoSizeChanged, this, &BarReadouts::ShowVideoSize);
  for (auto change : {&PlayerState::TimeChanged, &PlayerState::LengthChanged, &PlayerState::RateChanged})
    connect(&state, change, this, &BarReadouts::ShowTime);
  connect(&state, &PlayerState::PositionChanged, this, &BarReadouts::ShowPosition);
  for (auto change : {&PlayerState::ChaptersChanged, &PlayerState::LengthChanged})
    connect(&state, change, this, &BarReadouts::ShowChapterMarks);
  // Nothing has played yet.
  topBar_.ShowTime({});
  topBar_.ShowSize({});
  bottomBar_.Position()->SetValue(0);
}

// A speed other than the normal one stands after the length, as "1,5×".
void BarReadouts::ShowTime() {
  QString text = FormatMediaTime(state_.TimeMs()) + " - " + FormatMediaTime(state_.LengthMs());
  if (state_.Rate() != 1) text += "  " + QLocale(QLocale::German).toString(state_.Rate()) + "×";
  topBar_.ShowTime(text);
  bottomBar_.Position()->SetValueText(
      tr("%1 von %2").arg(FormatMediaTime(state_.TimeMs()), FormatMediaTime(state_.LengthMs())));
}

void BarReadouts::ShowPosition() {
  // Single precision on purpose: the bar shows the engine's own rounding of the position.
  bottomBar_.Position()->SetValue(RoundHalfToEven(state_.Position() * 1000.0f));
}

// The length places the marks.
void BarReadouts::ShowChapterMarks() {
  QList<double> marks;
  if (state_.LengthMs() > 0) {
    for (const MediaChapter& chapter : state_.Chapters())
      marks << double(chapter.startMs) / state_.LengthMs();
  }
  bottomBar_.Position()->SetMarks(marks);
}

// The size as seen, as soon as the engine knows it; nothing while it does not.
void BarReadouts::ShowVideoSize() {
  const QSize size = state_.VideoSize();
  topBar_.ShowSize(size.isEmpty() ? QString() : tr("Größe: %1x%2").arg(size.width()).arg(size.height()));
}

void BarReadouts::ShowPlaybackState() {
  switch (state_.State()) {
    case PlayerState::Playback::Playing: bottomBar_.ShowPlaybackState(tr("Wiedergabe läuft")); break;
    case PlayerState::Playback::Paused: bottomBar_.ShowPlaybackState(tr("Wiedergabe angehalten")); break;
    case PlayerState::Playback::Stopped: bottomBar_.ShowPlaybackState({}); break;
  }
}
