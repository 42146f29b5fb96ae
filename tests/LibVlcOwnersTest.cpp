// SPDX-License-Identifier: GPL-3.0-or-later
// The owners of libVLC's objects: a file is released exactly once, by whoever holds it last, an owner
// or a player that was given it.
#include <vlc/vlc.h>

#include <QtTest>
#include <array>

#include "playback/LibVlcOwners.h"

namespace {

// libVLC calls this with the pointer given when attaching, here the test's counter.
void CountRelease(const libvlc_event_t*, void* data) { ++*static_cast<int*>(data); }

// Leaves the user's configuration unread and opens no interface. If libvlc_new fails the owner is
// empty, which the caller checks.
LibVlcInstance QuietInstance() {
  constexpr std::array kArguments{"--ignore-config", "--intf=dummy", "--quiet"};
  return LibVlcInstance(libvlc_new(int(kArguments.size()), kArguments.data()));
}

}  // namespace

class LibVlcOwnersTest : public QObject {
  Q_OBJECT

 private slots:
  void fileReleasedOnceByItsLastHolder_data() {
    QTest::addColumn<QString>("way");
    QTest::addColumn<int>("releasedWhenOwnersGo");
    QTest::newRow("kept by its owner") << "kept" << 1;
    QTest::newRow("moved to another owner") << "moved" << 1;
    QTest::newRow("given to a player") << "given" << 0;
    QTest::newRow("given, and read back from the player") << "read back" << 0;
  }
  // The inner block ends the owners' lives while the player lives on, so the count is taken twice:
  // after the owners and after the player.
  void fileReleasedOnceByItsLastHolder() {
    QFETCH(QString, way);
    QFETCH(int, releasedWhenOwnersGo);
    const LibVlcInstance instance = QuietInstance();
    QVERIFY(instance);
    LibVlcPlayer player(libvlc_media_player_new(instance.get()));
    QVERIFY(player);
    int released = 0;
    {
      LibVlcMedia owner(libvlc_media_new_path(instance.get(), "/nowhere/film.mp4"));
      QVERIFY(owner);
      libvlc_event_attach(libvlc_media_event_manager(owner.get()), libvlc_MediaFreed, &CountRelease,
                          &released);
      LibVlcMedia other;
      if (way == "moved") other = std::move(owner);
      // The player takes a reference of its own, so the file outlives its owners: 0 releases after
      // the block, 1 after player.reset().
      if (way != "kept" && way != "moved") libvlc_media_player_set_media(player.get(), owner.get());
      // libvlc_media_player_get_media returns a further reference that the receiver must release.
      // Taken over by other, it goes with the block; left unreleased, the final count would stay
      // 0.
      if (way == "read back") other.reset(libvlc_media_player_get_media(player.get()));
    }
    QCOMPARE(released, releasedWhenOwnersGo);
    player.reset();
    QCOMPARE(released, 1);
  }
};

QTEST_APPLESS_MAIN(LibVlcOwnersTest)
#include "LibVlcOwnersTest.moc"
