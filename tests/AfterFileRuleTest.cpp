// SPDX-License-Identifier: GPL-3.0-or-later
// What comes after a file that ended or failed: the next row, the first again when looping unless a
// whole pass played nothing, or rest, and when the action for after the last file runs; and where
// the user's "next" goes.
#include <QtTest>

#include "control/AfterFileRule.h"

class AfterFileRuleTest : public QObject {
  Q_OBJECT

 private slots:
  void afterAFileEnds_data() {
    QTest::addColumn<int>("rowAfter");  // as the playlist gives it: rowCount after the last, -1 without a row
    QTest::addColumn<int>("rowCount");
    QTest::addColumn<bool>("loop");
    QTest::addColumn<int>("endsWithoutPlaying");  // in a row, this end counted
    QTest::addColumn<int>("nextRow");             // -1: rest
    QTest::addColumn<bool>("selectRow");
    QTest::addColumn<bool>("runAfterPlaybackAction");
    QTest::newRow("a row follows") << 1 << 3 << false << 0 << 1 << true << false;
    QTest::newRow("a row follows, looping") << 2 << 3 << true << 0 << 2 << true << false;
    QTest::newRow("a row follows a pass without playing") << 1 << 3 << true << 3 << 1 << true << false;
    QTest::newRow("the last ended, looping") << 3 << 3 << true << 0 << 0 << false << true;
    QTest::newRow("the last ended, not looping") << 3 << 3 << false << 0 << -1 << false << true;
    QTest::newRow("the last failed, part of a pass without playing")
        << 3 << 3 << true << 2 << 0 << false << true;
    QTest::newRow("the last failed, a whole pass without playing")
        << 3 << 3 << true << 3 << -1 << false << true;
    QTest::newRow("a file without a row, looping") << -1 << 2 << true << 0 << 0 << false << false;
    QTest::newRow("a file without a row, not looping") << -1 << 2 << false << 0 << -1 << false << false;
    QTest::newRow("the only row removed while it played") << 0 << 0 << true << 0 << -1 << false << true;
    QTest::newRow("no row at all") << -1 << 0 << true << 0 << -1 << false << false;
  }
  void afterAFileEnds() {
    QFETCH(int, rowAfter);
    QFETCH(int, rowCount);
    QFETCH(bool, loop);
    QFETCH(int, endsWithoutPlaying);
    QFETCH(int, nextRow);
    QFETCH(bool, selectRow);
    QFETCH(bool, runAfterPlaybackAction);
    PlaylistPass pass;
    pass.UserStarted();
    for (int end = 0; end < endsWithoutPlaying; ++end) pass.FileEnded();
    const AfterFileRule::Decision decision = AfterFileRule::AfterEnd(rowAfter, rowCount, loop, pass);
    QCOMPARE(decision.row.value_or(-1), nextRow);
    QCOMPARE(decision.selectRow, selectRow);
    QCOMPARE(decision.runAfterPlaybackAction, runAfterPlaybackAction);
  }

  // A file that played breaks the run of failures: looping goes on.
  void aFileThatPlayedKeepsTheLoopGoing() {
    PlaylistPass pass;
    pass.FileEnded();
    pass.FileProgressed();
    pass.FileEnded();
    QCOMPARE(AfterFileRule::AfterEnd(2, 2, true, pass).row, std::optional(0));
  }

  void theUsersNext_data() {
    QTest::addColumn<int>("markedRow");
    QTest::addColumn<int>("rowCount");
    QTest::addColumn<bool>("loop");
    QTest::addColumn<int>("nextRow");  // -1: none
    QTest::newRow("middle") << 1 << 3 << false << 2;
    QTest::newRow("last, looping") << 2 << 3 << true << 0;
    QTest::newRow("last, not looping") << 2 << 3 << false << -1;
    QTest::newRow("nothing marked") << -1 << 2 << false << 0;
    QTest::newRow("nothing marked, looping") << -1 << 2 << true << 0;
    QTest::newRow("empty list, looping") << -1 << 0 << true << -1;
  }
  void theUsersNext() {
    QFETCH(int, markedRow);
    QFETCH(int, rowCount);
    QFETCH(bool, loop);
    QFETCH(int, nextRow);
    const int next = AfterFileRule::NextRow(markedRow, rowCount, loop);
    QCOMPARE(next < rowCount ? next : -1, nextRow);
  }
};

QTEST_APPLESS_MAIN(AfterFileRuleTest)
#include "AfterFileRuleTest.moc"
