// SPDX-License-Identifier: GPL-3.0-or-later
// The audio-track and subtitle submenus: the real engine on a clip with two audio and two
// subtitle tracks, and a test engine for answers libVLC never gives on demand.
#include <QAction>
#include <QActionGroup>
#include <QFile>
#include <QMenu>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QtTest>
#include <clocale>

#include "app/ContextMenu.h"
#include "app/MainWindow.h"
#include "tests/support/FakeEngine.h"
#include "tests/support/Patience.h"
#include "tests/support/TestMedia.h"
#include "tests/support/WindowFixture.h"

namespace {

// One entry as text: "-" for a separator (followed by its caption, which it should not have), "*"
// before a checked caption, brackets round a disabled one.
QStringList Entries(QMenu* submenu) {
  QStringList entries;
  for (QAction* entry : submenu->actions()) {
    QString text = entry->isSeparator() ? "-" + entry->text() : entry->text();
    // The star goes on before the brackets, so an entry both checked and disabled would read
    // "[*...]".
    if (entry->isChecked()) text.prepend('*');
    if (!entry->isEnabled()) text = "[" + text + "]";
    entries << text;
  }
  return entries;
}

// Whether the checkable entries show radio marks: one group, which keeps a single mark.
bool ChoicesAreOneRadioGroup(QMenu* submenu) {
  QSet<QActionGroup*> groups;
  for (QAction* entry : submenu->actions())
    if (entry->isCheckable()) groups << entry->actionGroup();
  // With nothing checkable the set is empty and the answer is false, before begin() is read. An
  // entry without a group adds a null pointer: alone it fails the second test, among grouped ones
  // it makes the size 2.
  return groups.size() == 1 && *groups.begin() && (*groups.begin())->isExclusive();
}

// An entry without data reads as 0, so a separator shows up as 0 in these lists, just like the
// audio entry at position 0.
QList<int> Tags(QMenu* submenu) {
  QList<int> tags;
  for (QAction* entry : submenu->actions()) tags << entry->data().toInt();
  return tags;
}

// Null when nothing is checked. In an exclusive group at most one entry can be, so the first found
// is the one.
QAction* CheckedEntry(QMenu* submenu) {
  for (QAction* entry : submenu->actions())
    if (entry->isChecked()) return entry;
  return nullptr;
}

// The memory this process holds in RAM, from Linux's /proc. It is 0 if the file cannot be opened
// or has no such line.
qint64 ResidentKilobytes() {
  QFile status("/proc/self/status");
  if (!status.open(QIODevice::ReadOnly)) return 0;
  const QRegularExpression rss(R"(VmRSS:\s+(\d+))");
  return rss.match(QString::fromLatin1(status.readAll())).captured(1).toLongLong();
}

// What the engine answers, and what the menus must then show, written in the notation of Entries.
// The data is a template that tests copy before they hand it to an engine.
struct OddCase {
  const char* name;
  FakeEngine::Data data;
  QStringList subtitleEntries;
  QStringList audioEntries;
  bool saveItemVisible;
};

// Other tests pick cases 3 and 5 by their index, so a new case belongs at the end.
QList<OddCase> OddCases() {
  FakeEngine::Data noPlayer;
  FakeEngine::Data unnamedSubtitles;
  unnamedSubtitles.hasPlayer = true;
  // Two tracks are counted but none listed: the submenu shows no track and no "none available"
  // line, while the save item stays visible.
  unnamedSubtitles.subtitleCount = 2;
  // With the count set to 0 the Audio heading is expected without a mark. The disableListed case
  // leaves the count at its default and expects the mark.
  unnamedSubtitles.audioTrackCount = 0;
  FakeEngine::Data shortAudioList;
  shortAudioList.hasPlayer = true;
  shortAudioList.audioTrackCount = 3;
  shortAudioList.currentAudioPosition = 0;
  // Three tracks but one name: the two entries without a name stay in the menu with empty
  // captions.
  shortAudioList.audioNames = {"Disable"};
  FakeEngine::Data audioNotListed = shortAudioList;
  // No listed entry is selected, so the mark falls to the heading, which stands for no track.
  audioNotListed.currentAudioPosition = -1;
  audioNotListed.audioNames = {"Disable", "Englisch"};
  audioNotListed.audioTrackCount = 2;
  FakeEngine::Data pastCount = audioNotListed;
  // Position 3 lies past the two entries at 0 and 1, and is shown like no selection.
  pastCount.currentAudioPosition = 3;
  FakeEngine::Data disableListed;
  disableListed.hasPlayer = true;
  disableListed.subtitleCount = 2;
  // The listed -1 has the same tag as the heading. The percent sign must come through the building
  // of the caption unchanged.
  disableListed.subtitles = {{-1, "Disable"}, {5, "50% Deutsch"}};
  return {
      {"no media player",
       noPlayer,
       {"*Untertitel", "-", "[Keine Spuren verfügbar]"},
       {"*Audio", "-", "[Keine Audiospuren verfügbar]"},
       false},
      {"subtitles without names",
       unnamedSubtitles,
       {"*Untertitel", "-"},
       {"Audio", "-", "[Keine Audiospuren verfügbar]"},
       true},
      {"audio list shorter than count",
       shortAudioList,
       {"*Untertitel", "-", "[Keine Spuren verfügbar]"},
       {"Audio", "-", "*Disable", "", ""},
       false},
      {"selected audio not listed",
       audioNotListed,
       {"*Untertitel", "-", "[Keine Spuren verfügbar]"},
       {"*Audio", "-", "Disable", "Englisch"},
       false},
      {"audio position past count",
       pastCount,
       {"*Untertitel", "-", "[Keine Spuren verfügbar]"},
       {"*Audio", "-", "Disable", "Englisch"},
       false},
      {"no subtitle with a listed -1",
       disableListed,
       // Both mean no subtitle; of the two radio marks only the later one stays.
       {"Untertitel", "-", "*Disable (ID: -1)", "50% Deutsch (ID: 5)"},
       {"*Audio", "-", "[Keine Audiospuren verfügbar]"},
       true},
  };
}

}  // namespace

// Checks the two submenus through the window that owns them. They are rebuilt on two occasions,
// when the context menu is prepared and when the engine reports playing, and the tests use both.
// form_ holds the window of the current test, with the real engine or with one whose data the test
// keeps.
class TrackMenusTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { form_.reset(); }

  // The whole life of the two submenus while a real file plays to its end.
  void realTracksFollowTheEngine() {
    StartForm(nullptr);
    // The action starts checked, so triggering it turns looping off. With looping on, the wait for
    // disabled menus at the end of this test could not rely on the clip ending.
    Find<QAction>(*form_, "loopAction")->trigger();  // unchecked: the end of the clip stays the end
    QVERIFY(!Find<QAction>(*form_, "loopAction")->isChecked());

    TestMedia::DropFiles(form_.get(), {TestMedia::Path("multi.mkv")});
    // The drop rebuilds only the subtitle submenu, before the engine knows any track.
    QCOMPARE(Entries(Find<QMenu>(*form_, "subtitleMenu")),
             QStringList({"*Untertitel", "-", "[Keine Spuren verfügbar]"}));
    // This single entry, without heading or separator, is what the menu holds before its first
    // rebuild.
    QCOMPARE(Entries(Find<QMenu>(*form_, "audioTrackMenu")), QStringList({"Keine Audiospuren verfügbar"}));
    QVERIFY(!Find<QAction>(*form_, "saveSubtitlesAction")->isVisible());

    // The tracks are known once the file plays. Both submenus are enabled together, so the audio
    // one needs no wait of its own.
    QTRY_VERIFY_WITH_TIMEOUT(Find<QMenu>(*form_, "subtitleMenu")->menuAction()->isEnabled(), kPatienceMs);
    QVERIFY(Find<QMenu>(*form_, "audioTrackMenu")->menuAction()->isEnabled());
    QVERIFY(Find<QAction>(*form_, "saveSubtitlesAction")->isVisible());

    // libVLC lists "Disable" first, then the two tracks of each kind.
    QMenu* subtitles = Find<QMenu>(*form_, "subtitleMenu");
    QCOMPARE(subtitles->actions().size(), 5);
    // Heading -1, separator without data 0, "Disable" -1. The ids of the two real tracks are left
    // out here and checked against their captions below.
    QCOMPARE(Tags(subtitles).mid(0, 3), QList<int>({-1, 0, -1}));
    const QRegularExpression subtitleCaption(R"(^.+ \(ID: (-?\d+)\)$)");
    // Skips the heading and the separator, which carry no ID in their captions.
    for (QAction* entry : subtitles->actions().mid(2)) {
      const QRegularExpressionMatch match = subtitleCaption.match(entry->text());
      QVERIFY2(match.hasMatch(), qPrintable(entry->text()));
      QCOMPARE(match.captured(1).toInt(), entry->data().toInt());
    }
    QMenu* audio = Find<QMenu>(*form_, "audioTrackMenu");
    QCOMPARE(audio->actions().size(), 5);
    // Audio tags are positions in the engine's list, not ids: heading -1, separator 0, then 0, 1
    // and 2 for "Disable" and the two tracks.
    QCOMPARE(Tags(audio), QList<int>({-1, 0, 0, 1, 2}));
    QCOMPARE(audio->actions()[0]->text(), QString("Audio"));
    QCOMPARE(audio->actions()[2]->text(), QString("Disable"));
    QVERIFY(!audio->actions()[3]->text().isEmpty());
    const int currentSubtitle = form_->Engine().CurrentSubtitle();
    QCOMPARE(CheckedEntry(subtitles)->data().toInt(), currentSubtitle);
    QCOMPARE(CheckedEntry(audio)->data().toInt(), form_->Engine().CurrentAudioPosition());

    audio->actions()[4]->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(form_->Engine().CurrentAudioPosition(), 2, kPatienceMs);
    // Read before the trigger, because the expected id must come from the entry that was chosen.
    const int secondSubtitle = subtitles->actions()[4]->data().toInt();
    subtitles->actions()[4]->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(form_->Engine().CurrentSubtitle(), secondSubtitle, kPatienceMs);
    // Rebuilds both submenus from the engine's answers. The QMenu pointers stay good, but the
    // entries are fetched again afterwards.
    Find<ContextMenu>(*form_, "contextMenu")->Prepare();
    QCOMPARE(CheckedEntry(audio), audio->actions()[4]);
    QCOMPARE(CheckedEntry(subtitles), subtitles->actions()[4]);

    // The heading can be chosen too: its tag -1 switches the subtitles off.
    subtitles->actions()[0]->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(form_->Engine().CurrentSubtitle(), -1, kPatienceMs);

    // Waits for the clip to end, which disables both submenus.
    QTRY_VERIFY_WITH_TIMEOUT(!Find<QMenu>(*form_, "subtitleMenu")->menuAction()->isEnabled(), kPatienceMs);
    QVERIFY(!Find<QMenu>(*form_, "audioTrackMenu")->menuAction()->isEnabled());
    QCOMPARE(audio->actions().size(), 5);  // entries stay until the next rebuild
  }

  // libVLC names its own entries in the user's language, from its translations (vlc-l10n).
  void realTrackNamesInTheUsersLanguage() {
    const QByteArray language = qgetenv("LANGUAGE");
    // Copied into a string, because the buffer setlocale returns may be overwritten by its next
    // call.
    const std::string locale = setlocale(LC_ALL, nullptr);
    // Runs on leaving the test by whatever way, a failed QVERIFY included, so the German locale
    // does not reach the tests that follow.
    const auto restore = qScopeGuard([&] {
      qputenv("LANGUAGE", language);
      setlocale(LC_ALL, locale.c_str());
    });
    // gettext puts LANGUAGE before the locale but ignores it in the "C" locale, so both are set,
    // and before StartForm creates the engine.
    qputenv("LANGUAGE", "de");
    QVERIFY2(setlocale(LC_ALL, "de_DE.UTF-8"), "no German locale: scripts/setup.sh makes one");
    StartForm(nullptr);
    TestMedia::DropFiles(form_.get(), {TestMedia::Path("multi.mkv")});
    QTRY_VERIFY_WITH_TIMEOUT(Find<QMenu>(*form_, "audioTrackMenu")->menuAction()->isEnabled(), kPatienceMs);
    QCOMPARE(Find<QMenu>(*form_, "audioTrackMenu")->actions()[2]->text(), QString("Deaktivieren"));
    QCOMPARE(Find<QMenu>(*form_, "subtitleMenu")->actions()[2]->text(), QString("Deaktivieren (ID: -1)"));
  }

  void oddEngineAnswers_data() {
    QTest::addColumn<int>("index");
    const QList<OddCase> cases = OddCases();
    // The row carries just the index; the test body builds the cases again and takes the one it
    // names.
    for (int i = 0; i < cases.size(); ++i) QTest::newRow(cases[i].name) << i;
  }
  void oddEngineAnswers() {
    QFETCH(int, index);
    const OddCase odd = OddCases()[index];
    StartForm(std::make_shared<FakeEngine::Data>(odd.data));
    // Fills the submenus without a Playing event, so the last checks can show that filling does
    // not enable them.
    Find<ContextMenu>(*form_, "contextMenu")->Prepare();
    QCOMPARE(Entries(Find<QMenu>(*form_, "subtitleMenu")), odd.subtitleEntries);
    QCOMPARE(Entries(Find<QMenu>(*form_, "audioTrackMenu")), odd.audioEntries);
    QCOMPARE(Find<QAction>(*form_, "saveSubtitlesAction")->isVisible(), odd.saveItemVisible);
    // Holds even without tracks, because the heading is itself a checkable member of the group.
    QVERIFY(ChoicesAreOneRadioGroup(Find<QMenu>(*form_, "subtitleMenu")));
    QVERIFY(ChoicesAreOneRadioGroup(Find<QMenu>(*form_, "audioTrackMenu")));
    // Only the engine's playing event enables the submenus.
    QVERIFY(!Find<QMenu>(*form_, "subtitleMenu")->menuAction()->isEnabled());
    QVERIFY(!Find<QMenu>(*form_, "audioTrackMenu")->menuAction()->isEnabled());
  }

  // Choices go to the engine as they are; the check marks then show what the engine chose.
  void choicesPassTheirTags() {
    auto data = std::make_shared<FakeEngine::Data>(OddCases()[5].data);
    // Case 5 has no audio list of its own; the count must match the two names added here.
    data->audioTrackCount = 2;
    data->audioNames = {"Disable", "Englisch"};
    StartForm(data);
    Find<ContextMenu>(*form_, "contextMenu")->Prepare();
    for (QAction* entry :
         Find<QMenu>(*form_, "subtitleMenu")->actions() + Find<QMenu>(*form_, "audioTrackMenu")->actions())
      if (!entry->isSeparator()) entry->trigger();
    // Gives anything the triggers queued its turn before calls and marks are read.
    QCoreApplication::processEvents();
    // The heading and the listed "Disable" both send -1 for the subtitles. For audio they differ:
    // the heading sends -1, "Disable" its position 0.
    QCOMPARE(data->calls, QStringList({"SelectSubtitle(-1)", "SelectSubtitle(-1)", "SelectSubtitle(5)",
                                       "SelectAudioAt(-1)", "SelectAudioAt(0)", "SelectAudioAt(1)"}));
    // The last choice was subtitle 5, yet the mark is still on "Disable": this engine records the
    // choice without following it, and the menu shows the engine's answer, not the click.
    QCOMPARE(Entries(Find<QMenu>(*form_, "subtitleMenu")), OddCases()[5].subtitleEntries);
    QCOMPARE(Entries(Find<QMenu>(*form_, "audioTrackMenu")),
             QStringList({"Audio", "-", "*Disable", "Englisch"}));
  }

  void playingEventEnablesAndRebuildsBoth() {
    auto data = std::make_shared<FakeEngine::Data>(OddCases()[3].data);
    StartForm(data);
    // Sends the event as the engine would. Prepare is not called, so the entries checked below
    // come from the event alone.
    data->sink(EngineEvent::Playing, 0);
    QTRY_VERIFY_WITH_TIMEOUT(Find<QMenu>(*form_, "audioTrackMenu")->menuAction()->isEnabled(), kPatienceMs);
    QVERIFY(Find<QMenu>(*form_, "subtitleMenu")->menuAction()->isEnabled());
    QCOMPARE(Entries(Find<QMenu>(*form_, "audioTrackMenu")), OddCases()[3].audioEntries);
    QCOMPARE(Entries(Find<QMenu>(*form_, "subtitleMenu")), OddCases()[3].subtitleEntries);
  }

  void rebuildsLeaveNothingBehind() {
    auto data = std::make_shared<FakeEngine::Data>(OddCases()[5].data);
    // Makes five audio entries beside the four of the subtitles, so 10,000 rebuilds create 90,000
    // entries.
    data->audioTrackCount = 3;
    data->audioNames = {"Disable", "Englisch", "Deutsch"};
    StartForm(data);
    Find<ContextMenu>(*form_, "contextMenu")->Prepare();
    // Counted after a first rebuild, so that whatever it creates once is not taken for growth.
    const int children = form_->children().size();
    // A thousand rebuilds first, so that memory the process takes once and keeps is already in the
    // starting figure.
    for (int i = 0; i < 1000; ++i) Find<ContextMenu>(*form_, "contextMenu")->Prepare();
    [[maybe_unused]] const qint64 residentBefore = ResidentKilobytes();
    for (int i = 0; i < 10000; ++i) Find<ContextMenu>(*form_, "contextMenu")->Prepare();
    QCOMPARE(form_->children().size(), children);
    // Heading, separator and two subtitle entries; the audio menu has three after its separator.
    // More would mean that a rebuild adds to the old entries.
    QCOMPARE(Find<QMenu>(*form_, "subtitleMenu")->actions().size(), 4);
    QCOMPARE(Find<QMenu>(*form_, "audioTrackMenu")->actions().size(), 5);
    // 90 000 leaked entries would be tens of megabytes. Under ASan freed memory stays in its
    // quarantine, and LeakSanitizer finds leaks there instead.
#ifndef __SANITIZE_ADDRESS__
    QVERIFY2(ResidentKilobytes() - residentBefore < 4096,
             qPrintable(QString("grew by %1 kB").arg(ResidentKilobytes() - residentBefore)));
#endif
  }

 private:
  // The engine shares the data with the test, which can go on changing it and reading calls. Null
  // data leaves the window to use the real engine.
  void StartForm(std::shared_ptr<FakeEngine::Data> data) {
    form_ = MakeMainWindow({.engine = data ? std::make_unique<FakeEngine>(data) : nullptr});
  }

  std::unique_ptr<MainWindow> form_;
};

QTEST_MAIN(TrackMenusTest)
#include "TrackMenusTest.moc"
