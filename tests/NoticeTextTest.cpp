// SPDX-License-Identifier: GPL-3.0-or-later
// A notice fitted to the video's width: a path shortened in its middle, never broken; words wrap.
#include <QApplication>
#include <QtTest>

#include "widgets/NoticeText.h"
#include "widgets/VideoNotice.h"

namespace {

const QString kLongFolder =
    "/home/benutzer/Videos/Serien/Eine sehr lange Serie mit einem langen Namen/Staffel 1/0 - Untertitel - 0";

}  // namespace

class NoticeTextTest : public QObject {
  Q_OBJECT

 private slots:
  void fit_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("path");  // the path in the text, empty for none
    QTest::newRow("short, unchanged") << "1 Untertiteldatei gespeichert in /tmp/x" << 2000 << "/tmp/x";
    QTest::newRow("long path") << "2 Untertiteldateien gespeichert in " + kLongFolder << 400 << kLongFolder;
    QTest::newRow("path at the start") << kLongFolder << 300 << kLongFolder;
    QTest::newRow("lead wraps, path ends its last line")
        << "Bild gespeichert auf dem Schreibtisch dieses Benutzers: " + kLongFolder + "/Kinorama (2).jpg"
        << 200 << kLongFolder + "/Kinorama (2).jpg";
    QTest::newRow("second line fitted on its own")
        << "1 Untertiteldatei gespeichert in " + kLongFolder +
               "\nSpur 3 (DVBSub) nicht gespeichert: mkvextract kann dieses Format nicht schreiben"
        << 400 << kLongFolder;
    QTest::newRow("words without a path wrap")
        << "Nicht abgespielt: eine Wiedergabeliste, keine Mediendatei" << 200 << "";
  }
  void fit() {
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(QString, path);
    const QFontMetrics metrics(QApplication::font());
    const QString fitted = NoticeText::Fit(text, metrics, width);
    for (const QString& line : fitted.split('\n'))
      QVERIFY2(metrics.horizontalAdvance(line) <= width, qPrintable(fitted));
    // The path stands on one line, shortened in its middle where the whole did not fit; besides
    // it, only blanks became line breaks.
    QString restored = fitted;
    if (!path.isEmpty()) {
      const qsizetype start = restored.indexOf(path.left(2));
      const qsizetype lineEnd = restored.indexOf('\n', start);
      const qsizetype end = lineEnd < 0 ? restored.size() : lineEnd;
      const QString shown = restored.mid(start, end - start);
      QVERIFY2(shown.endsWith(path.right(4)), qPrintable(fitted));
      QCOMPARE(shown.contains(QChar(0x2026)), shown != path);
      restored.replace(start, end - start, path);
    }
    QCOMPARE(restored.replace('\n', ' '), QString(text).replace('\n', ' '));
  }

  // Shown over a narrow video, a long path stays on one line within the video's width, where
  // word wrapping used to break it after its first slash.
  void longPathShowsOnOneLine() {
    QWidget video;
    video.resize(420, 300);
    auto* notice = new VideoNotice(&video);
    video.show();
    QVERIFY(QTest::qWaitForWindowExposed(&video));

    notice->Show("2 Untertiteldateien gespeichert in " + kLongFolder);
    notice->adjustSize();

    const QFontMetrics metrics(notice->font());
    const QMargins margins = notice->contentsMargins();
    QCOMPARE(notice->height(), metrics.height() + margins.top() + margins.bottom());
    QVERIFY2(notice->width() <= video.width(), qPrintable(QString::number(notice->width())));
    QVERIFY(notice->text().contains(QChar(0x2026)));  // "…" in the path's middle
    QVERIFY(notice->text().endsWith(kLongFolder.right(4)));
    QCOMPARE(notice->accessibleName(), "2 Untertiteldateien gespeichert in " + kLongFolder);
  }
};

QTEST_MAIN(NoticeTextTest)
#include "NoticeTextTest.moc"
