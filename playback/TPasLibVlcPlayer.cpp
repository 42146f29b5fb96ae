// SPDX-License-Identifier: GPL-3.0-or-later
#include "playback/TPasLibVlcPlayer.h"

#include <QMouseEvent>
#include <QStackedLayout>

#include "platform/SoftwareOpenGl.h"
#include "playback/LibVlcEngine.h"

TPasLibVlcPlayer::TPasLibVlcPlayer(QWidget* parent, std::unique_ptr<EngineBackend> engine)
    : QWidget(parent),
      engine_(engine ? std::move(engine) : std::make_unique<LibVlcEngine>(SoftwareOpenGl::Likely())),
      surfaces_(new QStackedLayout(this)) {
  setAttribute(Qt::WA_NativeWindow);
  surfaces_->setContentsMargins(0, 0, 0, 0);
  setAutoFillBackground(true);
  QPalette black = palette();
  black.setColor(QPalette::Window, Qt::black);
  setPalette(black);
  setMouseTracking(true);
  engine_->SetEventSink([this](EngineEvent event, qint64 value) {
    QMetaObject::invokeMethod(
        this, [this, event, value] { Deliver(event, value); }, Qt::QueuedConnection);
  });
}

// The engine goes first: its players draw into the surfaces until they are released.
TPasLibVlcPlayer::~TPasLibVlcPlayer() { engine_.reset(); }

// A name the engine refuses (no file) ends as a file that cannot be read does: with an error.
void TPasLibVlcPlayer::Play(const QString& path) {
  QWidget* surface = ShowNewSurface();
  if (engine_->Play(path, surface->winId())) return;
  delete surface;
  QMetaObject::invokeMethod(
      this, [this] { emit MediaPlayerEncounteredError(); }, Qt::QueuedConnection);
}

// A surface takes no input of its own: presses, moves and drops go on to the video area.
QWidget* TPasLibVlcPlayer::ShowNewSurface() {
  auto* surface = new QWidget(this);
  surface->setAttribute(Qt::WA_NativeWindow);
  surface->setMouseTracking(true);
  surfaces_->addWidget(surface);
  surfaces_->setCurrentWidget(surface);
  return surface;
}

void TPasLibVlcPlayer::DestroySurface(WId window) {
  for (int index = 0; index < surfaces_->count(); ++index) {
    QWidget* surface = surfaces_->widget(index);
    if (surface->internalWinId() == window) return delete surface;
  }
}

void TPasLibVlcPlayer::Deliver(EngineEvent event, qint64 value) {
  switch (event) {
    case EngineEvent::Playing: return emit MediaPlayerPlaying();
    case EngineEvent::Paused: return emit MediaPlayerPaused();
    case EngineEvent::Stopped: return emit MediaPlayerStopped();
    case EngineEvent::EndReached: return emit MediaPlayerEndReached();
    case EngineEvent::Error: return emit MediaPlayerEncounteredError();
    case EngineEvent::TimeChanged: return emit MediaPlayerTimeChanged(value);
    case EngineEvent::LengthChanged: return emit MediaPlayerLengthChanged(value);
    case EngineEvent::VideoOutChanged: return emit MediaPlayerVideoOutChanged(int(value));
    case EngineEvent::VideoWindowReleased: return DestroySurface(WId(value));
  }
}

void TPasLibVlcPlayer::mousePressEvent(QMouseEvent* event) {
  emit MouseDown(event->button(), event->position().toPoint());
}

void TPasLibVlcPlayer::mouseMoveEvent(QMouseEvent* event) {
  emit MouseMove(event->buttons(), event->position().toPoint());
}

void TPasLibVlcPlayer::mouseDoubleClickEvent(QMouseEvent* event) {
  // Qt turns the second press of a double click into this event; it still counts as a press.
  emit MouseDown(event->button(), event->position().toPoint());
  emit DblClick();
}
