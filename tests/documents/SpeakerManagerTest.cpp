/*
 * Checks the SpeakerManager, the single shared object that owns the list of speakers, their
 * assignment to paragraphs and the notification of observers. Tests change speakers through it and
 * read the resulting events from a SpeakerEventLog, or from observers that act on the manager in
 * the middle of a notification. An assignment holds from its paragraph up to the next entry. The
 * last tests cover the labels it gives to hotkeys that have no active speaker, which are read back
 * from the hotkey preferences.
 */
#include "DocumentTestSupport.h"
#include "SpeakerEventLog.h"

#include "core/AppGlobals.h"
#include "core/PreferenceManager.h"
#include "speakers/SpeakerManager.h"

#include <functional>

using zt::test::DocumentTest;
using zt::test::SpeakerEventLog;

namespace {
SpeakerManager* manager() { return SpeakerManager::getInstance(); }

// An observer that runs an action when it is notified.
class ActingObserver : public SpeakerObserver {
 public:
  // May stay empty; the observer then only counts.
  std::function<void(SpeakerEvent)> action;
  int calls = 0;
  void notify(SpeakerEvent event) override {
    // Counted before the action runs, so an action can tell from the counter which call it is in.
    ++calls;
    if (action) action(event);
  }
};
}  // namespace

// The whole life of three speakers, compared event by event with a hand-written list.
TEST_F(DocumentTest, EventOrderForAddRenameAssignRemoveAndClear) {
  // Has to be registered before the first speaker is created, because the fixture begins with that
  // speaker's events.
  SpeakerEventLog log;
  Speaker* x = manager()->createSpeaker("X");
  Speaker* y = manager()->createSpeaker("Y", 200, 50, 20, basicStyle());
  // Asking for a name that is not known yet creates the speaker; asking again returns the same
  // pointer.
  Speaker* z = manager()->getSpeaker(std::string("Z"));
  EXPECT_EQ(z, manager()->getSpeaker(std::string("Z")));  // found, no events
  y->setName("Yvonne");
  manager()->assignSpeaker(1, x);
  manager()->assignSpeaker(3, y);
  manager()->assignSpeaker(3, z);  // paragraph 3 stays with Yvonne
  manager()->eraseSpeaker(y);      // assignments go first, then the speaker
  manager()->eraseSpeaker(y);      // no longer known: nothing
  manager()->assignSpeaker(5, z);
  manager()->clearSpeakers();
  EXPECT_EQ(zt::test::fixture("speaker-events.txt"), log.text());
  EXPECT_TRUE(manager()->getKnownSpeakers().empty());
  EXPECT_FALSE(manager()->hasAssignments());
}

TEST_F(DocumentTest, AssignmentsHoldUpToTheNextEntry) {
  Speaker* x = manager()->createSpeaker("X");
  Speaker* y = manager()->createSpeaker("Y");
  manager()->assignSpeaker(1, x);
  manager()->assignSpeaker(5, y);
  // Paragraphs before the first entry have no speaker, while the last entry holds without end, as
  // 500 shows.
  EXPECT_EQ(nullptr, manager()->getSpeaker(0));
  for (int p = 1; p <= 4; ++p) EXPECT_EQ(x, manager()->getSpeaker(p)) << p;
  EXPECT_EQ(y, manager()->getSpeaker(5));
  EXPECT_EQ(y, manager()->getSpeaker(500));

  // Entered out of order, yet listed in ascending order below. Paragraph 2 gets an entry of its
  // own although x already held there.
  manager()->assignSpeaker(9, x);
  manager()->assignSpeaker(7, x);
  manager()->assignSpeaker(2, x);
  // The outer parentheses keep the macro from taking the commas in the braces as separators of its
  // arguments.
  EXPECT_EQ((std::list<int>{1, 2, 7, 9}), manager()->getParagraphsForSpeaker(x));
  EXPECT_TRUE(manager()->hasAssignments());

  SpeakerEventLog log;
  manager()->clearSpeakerAssignments();
  // Five entries are dropped, four of x and one of y, but only two events are sent.
  EXPECT_EQ(2u, log.lines.size());  // once per speaker that had entries
  EXPECT_FALSE(manager()->hasAssignments());
  EXPECT_EQ(nullptr, manager()->getSpeaker(5));
}

TEST_F(DocumentTest, NextWrapsAroundAndKeepsUnknownSpeakers) {
  // Never handed to the manager, so next() gives it back unchanged, as it does a null pointer.
  Speaker outsider("Outsider", 0, 0, 0);
  Speaker* x = manager()->createSpeaker("X");
  // A single speaker is its own successor.
  EXPECT_EQ(x, manager()->next(x));
  Speaker* y = manager()->createSpeaker("Y");
  Speaker* z = manager()->createSpeaker("Z");
  EXPECT_EQ(y, manager()->next(x));
  EXPECT_EQ(z, manager()->next(y));
  EXPECT_EQ(x, manager()->next(z));
  EXPECT_EQ(&outsider, manager()->next(&outsider));
  EXPECT_EQ(nullptr, manager()->next(nullptr));
}

TEST_F(DocumentTest, EraseSendsOnlyWhatHappened) {
  Speaker* x = manager()->createSpeaker("X");
  Speaker* y = manager()->createSpeaker("Y");
  SpeakerEventLog log;
  manager()->eraseSpeaker(x);  // no assignments
  // Without assignments there is no SPEAKER_ASSIGNMENTS_CHANGED before the removal.
  EXPECT_EQ("SPEAKER_REMOVED X\n", log.text());
  EXPECT_EQ(std::vector<Speaker*>{y}, manager()->getKnownSpeakers());
  EXPECT_EQ("X", x->getName());  // the record stays valid
}

TEST_F(DocumentTest, DisabledNotificationDropsEventsForGood) {
  SpeakerEventLog log;
  manager()->disableNotification();
  Speaker* x = manager()->createSpeaker("X");
  manager()->assignSpeaker(1, x);
  // Switching notification on again sends nothing afterwards: the two changes took effect, but
  // their events were not queued.
  manager()->enableNotification(true);
  EXPECT_TRUE(log.lines.empty());
  manager()->assignSpeaker(2, x);
  EXPECT_EQ("SPEAKER_ASSIGNMENTS_CHANGED X\n", log.text());
  // Passing false has the same effect as disableNotification().
  manager()->enableNotification(false);
  manager()->assignSpeaker(3, x);
  manager()->enableNotification(true);
  EXPECT_EQ(1u, log.lines.size());
}

TEST_F(DocumentTest, ObserversMayLeaveDuringANotification) {
  ActingObserver leaving, after, twice;
  leaving.action = [&](SpeakerEvent) { manager()->deregisterObserver(&leaving); };
  manager()->enregisterObserver(&leaving);
  manager()->enregisterObserver(&after);
  manager()->enregisterObserver(&twice);
  manager()->enregisterObserver(&twice);

  // One creation with a style sends three events. "leaving" goes after the first, and "after",
  // which stands behind it in the list, must still get all three. "twice" is registered two times
  // and counts 3 x 2 = 6.
  Speaker* x = manager()->createSpeaker("X", 1, 1, 1, basicStyle());  // 3 events
  EXPECT_EQ(1, leaving.calls);
  EXPECT_EQ(3, after.calls);
  EXPECT_EQ(6, twice.calls);

  manager()->deregisterObserver(&twice);  // one of the two registrations
  manager()->assignSpeaker(1, x);
  // One registration is left, so a single event takes the counter from 6 to 7.
  EXPECT_EQ(7, twice.calls);

  // An observer that removes a later one keeps it from this very event.
  ActingObserver remover, removed;
  remover.action = [&](SpeakerEvent) { manager()->deregisterObserver(&removed); };
  manager()->enregisterObserver(&remover);
  manager()->enregisterObserver(&removed);
  manager()->assignSpeaker(2, x);
  EXPECT_EQ(0, removed.calls);

  // One that joins during a notification hears only the next one.
  ActingObserver joiner, late;
  joiner.action = [&](SpeakerEvent) {
    // Without this condition every later event would register "late" once more.
    if (joiner.calls == 1) manager()->enregisterObserver(&late);
  };
  manager()->enregisterObserver(&joiner);
  manager()->assignSpeaker(3, x);
  EXPECT_EQ(0, late.calls);
  manager()->assignSpeaker(4, x);
  EXPECT_EQ(1, late.calls);

  // The observers are local objects, so the manager must not keep their addresses beyond this
  // test. "leaving" and "removed" were taken out by the actions above.
  for (SpeakerObserver* o : std::vector<SpeakerObserver*>{&after, &twice, &remover, &joiner, &late})
    manager()->deregisterObserver(o);
}

TEST_F(DocumentTest, InactiveSpeakerHotkeysGetLabelsUpToTheFirstGap) {
  // Number 3 is missing on purpose: the labels stop there, and key 4 stays without one.
  for (int n : {0, 1, 2, 4}) hotKeyPrefs->ChangePref(wxString::Format("SPEAKER_KEY_%d", n), "Ctrl+1");
  hotKeyPrefs->AddLabel("SPEAKER_KEY_1", "Anna");
  manager()->createHotkeyLabelsForInactiveSpeakers();
  // The label counts from 1 while the key counts from 0. A label that exists already, like "Anna",
  // is kept.
  EXPECT_EQ("the inactive speaker 1", hotKeyPrefs->GetLabel("SPEAKER_KEY_0"));
  EXPECT_EQ("Anna", hotKeyPrefs->GetLabel("SPEAKER_KEY_1"));
  EXPECT_EQ("the inactive speaker 3", hotKeyPrefs->GetLabel("SPEAKER_KEY_2"));
  EXPECT_EQ("", hotKeyPrefs->GetLabel("SPEAKER_KEY_4"));
}

TEST_F(DocumentTest, InactiveSpeakerLabelsAreNoFormatStrings) {
  struct Case {
    const char* translation;
    const char* label;
  };
  // The translation is plain text with one place for the number. The first "%d" is replaced and
  // "%%" becomes "%"; a second "%d" and other codes stay as they are.
  const std::vector<Case> cases = {
      {"Sprecher %d (inaktiv)", "Sprecher 1 (inaktiv)"},
      {"%s %n %d %x", "%s %n 1 %x"},  // only "%d" takes the number
      {"100%% %d %d", "100% 1 %d"},
      {"no number", "no number"},
  };
  for (const Case& c : cases) {
    hotKeyPrefs->ChangePref("SPEAKER_KEY_0", "Ctrl+1");
    // Existing labels are kept, so the one from the round before has to be emptied first.
    hotKeyPrefs->AddLabel("SPEAKER_KEY_0", "");
    languagePrefs->ChangePref("SPEAKER_INACTIVE_KEY_LABEL", c.translation);
    manager()->createHotkeyLabelsForInactiveSpeakers();
    EXPECT_EQ(c.label, hotKeyPrefs->GetLabel("SPEAKER_KEY_0")) << c.translation;
  }
}
