#include "playback/TPasLibVlcPlayer.h"

#include <QMouseEvent>

#include "platform/SoftwareOpenGl.h"
#include "playback/LibVlcEngine.h"

TPasLibVlcPlayer::TPasLibVlcPlayer(QWidget* parent, std::unique_ptr<EngineBackend> engine)
    : QWidget(parent), engine_(engine ? std::move(engine) : std::make_unique<LibVlcEngine>(SoftwareOpenGl::Likely())) {
  setAttribute(Qt::WA_NativeWindow);
  setAutoFillBackground(true);
  QPalette black = palette();
  black.setColor(QPalette::Window, Qt::black);
  setPalette(black);
  setMouseTracking(true);
  engine_->SetEventSink([this](EngineEvent event, qint64 value) {
    QMetaObject::invokeMethod(this, [this, event, value] { Deliver(event, value); }, Qt::QueuedConnection);
  });
}

// The engine goes first: its players draw into this widget's window until they are released.
TPasLibVlcPlayer::~TPasLibVlcPlayer() { engine_.reset(); }

void TPasLibVlcPlayer::Play(const QString& path) { engine_->Play(path, winId()); }

void TPasLibVlcPlayer::Deliver(EngineEvent event, qint64 value) {
  switch (event) {
    case EngineEvent::Playing: return emit MediaPlayerPlaying();
    case EngineEvent::Stopped: return emit MediaPlayerStopped();
    case EngineEvent::EndReached: return emit MediaPlayerEndReached();
    case EngineEvent::TimeChanged: return emit MediaPlayerTimeChanged(value);
    case EngineEvent::VideoOutChanged: return emit MediaPlayerVideoOutChanged(int(value));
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
