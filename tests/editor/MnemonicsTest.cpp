/*
 * Checks a table of numbered rows, each holding an abbreviation: look-up both ways, duplicates,
 * removal, the change hook, and loading and saving. Abbreviations live in preference keys
 * AUTOTEXT_MNEMONIC_n, counted up from 0, while the text a row expands to is read from AUTOTEXT_n.
 * The table is passed no preference store and goes through the global mainPrefs, so tests point
 * that at a store of their own and put the former pointer back. A test that swaps in yet another
 * store has to move the pointer on before that store is destroyed.
 */
#include "core/AppGlobals.h"
#include "core/PreferenceManager.h"
#include "editor/Mnemonics.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

class MnemonicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = mainPrefs;
    mainPrefs = &prefs;
  }
  void TearDown() override { mainPrefs = saved; }

  PreferenceManager prefs{wxFileName()};
  PreferenceManager* saved = nullptr;
  // Built with the fixture, before SetUp redirects mainPrefs, so a constructor that read
  // preferences would still see the former pointer.
  Mnemonics store;
};

TEST_F(MnemonicsTest, EmptyStoreKnowsNothingAndSavesNothing) {
  EXPECT_FALSE(store.isMnemonic("mfg"));
  EXPECT_FALSE(store.isMnemonic(""));
  EXPECT_EQ("", store.getText("mfg"));
  EXPECT_EQ("", store.getMnemonic(0));
  store.saveToPrefs();
  EXPECT_FALSE(prefs.keyExists("AUTOTEXT_MNEMONIC_0"));
}

TEST_F(MnemonicsTest, SetLookUpAndTextIsReadAtEachCall) {
  prefs.ChangePref("AUTOTEXT_12", wxString::FromUTF8("Mit freundlichen Grüßen"));
  store.setMnemonic(12, "mfg");
  EXPECT_TRUE(store.isMnemonic("mfg"));
  EXPECT_FALSE(store.isMnemonic("MfG"));  // case matters
  EXPECT_EQ("mfg", store.getMnemonic(12));
  EXPECT_EQ(wxString::FromUTF8("Mit freundlichen Grüßen"), store.getText("mfg"));
  // Changed behind the table's back, so the new text can only appear if getText reads the
  // preference instead of a copy taken by setMnemonic.
  prefs.ChangePref("AUTOTEXT_12", "Best regards");
  EXPECT_EQ("Best regards", store.getText("mfg"));
  // An abbreviation whose row has no text.
  store.setMnemonic(4, "xx");
  EXPECT_TRUE(store.isMnemonic("xx"));
  EXPECT_EQ("", store.getText("xx"));
}

TEST_F(MnemonicsTest, EmptyAbbreviationRemovesTheRowsOne) {
  store.setMnemonic(4, "ab");
  store.setMnemonic(4, "");
  EXPECT_FALSE(store.isMnemonic("ab"));
  EXPECT_EQ("", store.getMnemonic(4));
  // A new abbreviation for a row replaces its old one.
  store.setMnemonic(4, "cd");
  store.setMnemonic(4, "ef");
  EXPECT_FALSE(store.isMnemonic("cd"));
  EXPECT_TRUE(store.isMnemonic("ef"));
}

TEST_F(MnemonicsTest, DuplicatesExpandToTheRightRowAfterRemoval) {
  prefs.ChangePref("AUTOTEXT_2", "two");
  prefs.ChangePref("AUTOTEXT_5", "five");
  struct Case {
    int removed;
    const char* expectedText;
  };
  // Row 5 is set last and wins with "five". Removing 5 must bring back row 2 ("two"), and removing
  // 2 must leave "five": dropping one duplicate may not forget the other.
  for (const Case& c : {Case{5, "two"}, Case{2, "five"}}) {
    SCOPED_TRACE(c.removed);
    store.clear();
    store.setMnemonic(2, "xy");
    store.setMnemonic(5, "xy");
    EXPECT_EQ("five", store.getText("xy"));
    store.removeMnemonic(c.removed);
    EXPECT_TRUE(store.isMnemonic("xy"));
    EXPECT_EQ(c.expectedText, store.getText("xy"));
  }
  // The last round already removed row 2, so this also covers removing a row that holds nothing.
  store.removeMnemonic(2);
  store.removeMnemonic(5);
  EXPECT_FALSE(store.isMnemonic("xy"));
  // The row given a duplicate last wins, whatever its index.
  store.setMnemonic(5, "xy");
  store.setMnemonic(2, "xy");
  EXPECT_EQ("two", store.getText("xy"));
}

TEST_F(MnemonicsTest, LoadStopsAtTheFirstGapAndTheHighestDuplicateWins) {
  prefs.ChangePref("AUTOTEXT_MNEMONIC_0", "aa");
  prefs.ChangePref("AUTOTEXT_MNEMONIC_1", "dup");
  prefs.ChangePref("AUTOTEXT_MNEMONIC_2", "");
  prefs.ChangePref("AUTOTEXT_MNEMONIC_3", "dup");
  // Key 4 is missing, and that is the gap. The empty value in key 2 is a key like the others, so
  // the count comes to 4 (keys 0 to 3).
  prefs.ChangePref("AUTOTEXT_MNEMONIC_5", "late");
  prefs.ChangePref("AUTOTEXT_3", "three");
  store.loadFromPrefs();
  EXPECT_EQ(4, store.getLoadedKeyCount());
  EXPECT_EQ("aa", store.getMnemonic(0));
  EXPECT_EQ("", store.getMnemonic(2));
  EXPECT_EQ("three", store.getText("dup"));
  EXPECT_FALSE(store.isMnemonic("late"));

  // The key behind the gap is neither read nor removed by the next save.
  store.clear();
  // The table is empty now, yet the save still has to remove the four keys that were loaded.
  store.saveToPrefs();
  for (int i = 0; i < 4; ++i) {
    EXPECT_FALSE(prefs.keyExists(PreferenceManager::createKey("AUTOTEXT_MNEMONIC_", i))) << i;
  }
  EXPECT_EQ("late", prefs.GetPref("AUTOTEXT_MNEMONIC_5"));
}

TEST_F(MnemonicsTest, SaveFillsGapsBelowTheHighestRowAndRoundTrips) {
  struct Case {
    std::vector<std::pair<int, const char*>> rows;
    std::vector<const char*> expectedKeys;  // values of AUTOTEXT_MNEMONIC_0.. in order
  };
  // Rows 1 and 4 need five keys, with empty ones at 0, 2 and 3: loading stops at the first missing
  // key, so without these fillers "e" would be lost.
  const std::vector<Case> cases = {
      {{{3, "abc"}}, {"", "", "", "abc"}},
      {{{0, "x"}}, {"x"}},
      {{{1, "b"}, {4, "e"}}, {"", "b", "", "", "e"}},
  };
  for (const Case& c : cases) {
    PreferenceManager fresh{wxFileName()};
    mainPrefs = &fresh;
    Mnemonics writer;
    writer.loadFromPrefs();
    EXPECT_EQ(0, writer.getLoadedKeyCount());
    for (const auto& row : c.rows) writer.setMnemonic(row.first, row.second);
    writer.saveToPrefs();
    // Declared outside the loop because its final value, the index just past the last expected
    // key, is checked for absence below.
    size_t i = 0;
    for (; i < c.expectedKeys.size(); ++i) {
      const wxString key = PreferenceManager::createKey("AUTOTEXT_MNEMONIC_", static_cast<int>(i));
      ASSERT_TRUE(fresh.keyExists(key)) << key;
      EXPECT_EQ(c.expectedKeys[i], fresh.GetPref(key)) << key;
    }
    EXPECT_FALSE(fresh.keyExists(PreferenceManager::createKey("AUTOTEXT_MNEMONIC_", static_cast<int>(i))));

    Mnemonics reader;
    reader.loadFromPrefs();
    for (const auto& row : c.rows) EXPECT_EQ(row.second, reader.getMnemonic(row.first));
    // No case sets row 2. It is a filler in the first and third and lies past the last key in the
    // second, and must read as empty either way.
    EXPECT_EQ("", reader.getMnemonic(2));
  }
  // The last round's store is already destroyed, so the global may not keep pointing at it.
  mainPrefs = &prefs;
}

TEST_F(MnemonicsTest, SaveRemovesTheKeysReadAtStartUp) {
  prefs.ChangePref("AUTOTEXT_MNEMONIC_0", "a");
  prefs.ChangePref("AUTOTEXT_MNEMONIC_1", "b");
  prefs.ChangePref("AUTOTEXT_MNEMONIC_2", "c");
  store.loadFromPrefs();
  store.removeMnemonic(2);
  store.removeMnemonic(1);
  store.saveToPrefs();
  EXPECT_EQ("a", prefs.GetPref("AUTOTEXT_MNEMONIC_0"));
  EXPECT_FALSE(prefs.keyExists("AUTOTEXT_MNEMONIC_1"));
  EXPECT_FALSE(prefs.keyExists("AUTOTEXT_MNEMONIC_2"));
}

TEST_F(MnemonicsTest, SavedAgainAfterRowsWentTheKeysOfTheEarlierSaveGoToo) {
  // Saved soon after each change, the store is saved many times in a run.
  for (int row = 0; row < 4; ++row) store.setMnemonic(row, wxString::Format("a%d", row));
  store.saveToPrefs();
  EXPECT_EQ("a3", prefs.GetPref("AUTOTEXT_MNEMONIC_3"));
  // Nothing was loaded in this test, so the second save can only know of keys 2 and 3 from the
  // first save.
  store.removeMnemonic(3);
  store.removeMnemonic(2);
  store.saveToPrefs();
  EXPECT_EQ("a1", prefs.GetPref("AUTOTEXT_MNEMONIC_1"));
  EXPECT_FALSE(prefs.keyExists("AUTOTEXT_MNEMONIC_2"));
  EXPECT_FALSE(prefs.keyExists("AUTOTEXT_MNEMONIC_3"));
  Mnemonics next;
  next.loadFromPrefs();
  EXPECT_FALSE(next.isMnemonic("a2"));
  EXPECT_FALSE(next.isMnemonic("a3"));
}

TEST_F(MnemonicsTest, TheChangeHookHearsChangesOfTheRowsAbbreviationsOnly) {
  prefs.Add("AUTOTEXT_MNEMONIC_0", "kept", false);
  int changes = 0;
  store.setChangeHook([&] { ++changes; });
  store.loadFromPrefs();
  EXPECT_EQ(changes, 0) << "loading is no change";
  struct Step {
    const char* what;
    std::function<void()> run;
    int changes;
  };
  // The steps build on each other: row 0, loaded above, is still there after row 1 is removed,
  // which is why the first clear counts as a change and the second does not.
  const Step steps[] = {
      {"a new abbreviation", [&] { store.setMnemonic(1, "ab"); }, 1},
      {"the same again", [&] { store.setMnemonic(1, "ab"); }, 0},
      {"an empty one for a row without", [&] { store.setMnemonic(2, ""); }, 0},
      {"removing a row without", [&] { store.removeMnemonic(5); }, 0},
      {"removing one", [&] { store.removeMnemonic(1); }, 1},
      {"clearing a store that holds one", [&] { store.clear(); }, 1},
      {"clearing an empty store", [&] { store.clear(); }, 0},
  };
  for (const Step& step : steps) {
    changes = 0;
    step.run();
    EXPECT_EQ(changes, step.changes) << step.what;
  }
  // The hook refers to a local counter, while the table belongs to the fixture and outlives this
  // function.
  store.setChangeHook({});
}

TEST_F(MnemonicsTest, ValueWithALineBreakLoadsAsItStands) {
  prefs.ChangePref("AUTOTEXT_MNEMONIC_0", "a\nb");
  prefs.ChangePref("AUTOTEXT_MNEMONIC_1", "ok");
  store.loadFromPrefs();
  // A count of 2 shows that the line break neither splits the value nor ends the load.
  EXPECT_EQ(2, store.getLoadedKeyCount());
  EXPECT_TRUE(store.isMnemonic("ok"));
  EXPECT_TRUE(store.isMnemonic("a\nb"));
  EXPECT_FALSE(store.isMnemonic("a"));
}

TEST(MnemonicsLimit, LoadReadsAtMost64000Keys) {
  PreferenceManager prefs{wxFileName()};
  PreferenceManager* saved = mainPrefs;
  mainPrefs = &prefs;
  // Keys 0 to 64000 leave no gap, so only the limit can end the load: 63999 is the 64,000th key
  // and the last one read.
  for (int i = 0; i < 64001; ++i) {
    prefs.ChangePref(PreferenceManager::createKey("AUTOTEXT_MNEMONIC_", i), "");
  }
  prefs.ChangePref("AUTOTEXT_MNEMONIC_63999", "last");
  prefs.ChangePref("AUTOTEXT_MNEMONIC_64000", "beyond");
  Mnemonics store;
  store.loadFromPrefs();
  EXPECT_EQ(Mnemonics::MAX_KEYS, store.getLoadedKeyCount());
  EXPECT_TRUE(store.isMnemonic("last"));
  EXPECT_FALSE(store.isMnemonic("beyond"));
  // This test has no fixture to restore the pointer, and the local store ends here.
  mainPrefs = saved;
}

}  // namespace
