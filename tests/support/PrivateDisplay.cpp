// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/PrivateDisplay.h"

#include <QTest>

#include "tests/support/Patience.h"

// Xvfb names its display on the descriptor it is given once it listens. It must not reset when its
// last client leaves: the xprop asking for the window manager would otherwise take down a server
// that a slow openbox is still connecting to.
PrivateDisplay::PrivateDisplay(QSize screen) {
  server_.setProcessChannelMode(QProcess::SeparateChannels);
  server_.setStandardErrorFile(QProcess::nullDevice());
  const QString size = QString("%1x%2x24").arg(screen.width()).arg(screen.height());
  server_.start("Xvfb", {"-displayfd", "1", "-screen", "0", size, "-nolisten", "tcp", "-noreset"});
  if (!server_.waitForStarted() || !server_.waitForReadyRead(kPatienceMs)) return;
  const QString name = ":" + QString::fromLatin1(server_.readLine()).trimmed();
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("DISPLAY", name);
  windowManager_.setProcessEnvironment(environment);
  windowManager_.setStandardOutputFile(QProcess::nullDevice());
  windowManager_.setStandardErrorFile(QProcess::nullDevice());
  windowManager_.start("openbox", {});
  const auto announced = [&] {
    QProcess query;
    query.setProcessEnvironment(environment);
    query.start("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"});
    query.waitForFinished(kPatienceMs);
    return query.readAllStandardOutput().contains("window id");
  };
  if (QTest::qWaitFor(announced, kPatienceMs)) name_ = name;
}

PrivateDisplay::~PrivateDisplay() {
  for (QProcess* process : {&windowManager_, &server_}) {
    process->terminate();
    process->waitForFinished(2000);
  }
}

QProcessEnvironment PrivateDisplay::Environment() const {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("DISPLAY", name_);
  return environment;
}
