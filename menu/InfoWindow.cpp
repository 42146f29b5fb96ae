// SPDX-License-Identifier: GPL-3.0-or-later
#include "menu/InfoWindow.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QSvgRenderer>

namespace {

// Builds the small info window from labels at fixed places in one raised frame, with the picture
// of the keys drawn from an SVG resource. There is no layout, so the window size, the label boxes
// and the picture size must be changed together.
QPixmap ArrowKeysPicture() {
  QPixmap picture(164, 87);
  // A new pixmap's contents are undefined; without this, the parts the SVG leaves free could show
  // garbage.
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  QSvgRenderer(QString(":/assets/arrowkeys.svg")).render(&painter);
  return picture;
}

}  // namespace

// A tool window's small caption bar with nothing on it but the close button.
InfoWindow::InfoWindow()
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setWindowTitle(tr("info..."));
  setFixedSize(209, 170);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, QColor(40, 40, 40));
  palette.setColor(QPalette::WindowText, QColor(192, 192, 192));
  setPalette(palette);
  setAutoFillBackground(true);
  QFont font = this->font();
  font.setPixelSize(16);
  setFont(font);

  frame_ = new QFrame(this);
  frame_->setFrameStyle(QFrame::Panel | QFrame::Raised);
  // The fixed size set above already applies, so rect() is the full 209 by 170. Nothing resizes
  // the frame later.
  frame_->setGeometry(rect());
  titleLabel_ = new QLabel("Kinorama", frame_);
  titleLabel_->setGeometry(60, 10, 91, 21);
  versionLabel_ = new QLabel(tr("Version %1").arg(KINORAMA_VERSION), frame_);
  versionLabel_->setObjectName("versionLabel");
  versionLabel_->setGeometry(10, 31, 189, 16);
  versionLabel_->setAlignment(Qt::AlignCenter);
  QFont small = font;
  small.setPixelSize(12);
  versionLabel_->setFont(small);
  keysPicture_ = new QLabel(frame_);
  // The 164 by 87 picture is centred in this box, with 8 pixels free on its left and right.
  keysPicture_->setGeometry(15, 45, 180, 110);
  keysPicture_->setAlignment(Qt::AlignCenter);
  keysPicture_->setPixmap(ArrowKeysPicture());
  // A screen reader reads what the picture shows.
  keysPicture_->setAccessibleName(tr("Pfeiltasten"));
  keysPicture_->setAccessibleDescription(
      tr("Pfeiltaste links: 3 Sekunden zurück. Pfeiltaste rechts: 3 Sekunden "
         "vor. Pfeiltaste hoch oder runter: Pause und weiter."));
}

void InfoWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  // Other keys keep QWidget's own handling.
  QWidget::keyPressEvent(event);
}
