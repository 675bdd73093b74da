// The stored side of the autotext list: closing the gap after a removal over a table of
// lists, clearing, and replacing the rows from a preset file, which leaves everything
// stored untouched when the file cannot be read.
#include "core/PreferenceManager.h"
#include "editor/AutoTextList.h"
#include "editor/Mnemonics.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Exercises an AutoTextList directly over its own PreferenceManager and Mnemonics, without a page.
// store() writes the texts and the abbreviations under the same row index, a test then calls the
// list, and stored() reads both back through the list for comparison. The stores are built anew
// for each test but shared by the steps within one, so a test that runs several cases has to empty
// them itself.
class AutoTextListTest : public ::testing::Test {
 protected:
  // Rows as "text/mnemonic" (mnemonic may be empty).
  void store(const std::vector<std::pair<std::string, std::string>>& list) {
    // Nothing stored earlier is deleted here: two rows stored over three would leave the third
    // text key standing, so callers start from empty stores.
    for (size_t i = 0; i < list.size(); ++i) {
      prefs.Add(AutoTextList::textKey(int(i)), wxString::FromUTF8(list[i].first), false);
      mnemonics.setMnemonic(int(i), wxString::FromUTF8(list[i].second));
    }
  }
  std::vector<std::pair<std::string, std::string>> stored() const {
    std::vector<std::pair<std::string, std::string>> result;
    // The row count comes from the stored state and not from the test, so a row left over behind
    // the expected end makes the comparison fail.
    for (const AutoTextEntry& e : list.entries(list.countStoredRows()))
      result.emplace_back(e.text.utf8_string(), e.mnemonic.utf8_string());
    return result;
  }

  PreferenceManager prefs{wxFileName()};
  Mnemonics mnemonics;
  // Declared last because members are constructed in declaration order and this initialiser uses
  // the two above.
  AutoTextList list{prefs, mnemonics};
};

TEST_F(AutoTextListTest, RemovalClosesTheGap) {
  using Rows = std::vector<std::pair<std::string, std::string>>;
  // "middle" removes row 1 of four: "c" moves from 2 to 1, "d" moves from 3 to 2 and takes "w"
  // along, and AUTOTEXT_3 disappears.
  const struct {
    const char* name;
    Rows before;
    int removed;
    Rows after;
  } cases[] = {
      {"first", {{"a", "x"}, {"b", ""}, {"c", "z"}}, 0, {{"b", ""}, {"c", "z"}}},
      {"middle", {{"a", "x"}, {"b", "y"}, {"c", ""}, {"d", "w"}}, 1,
       {{"a", "x"}, {"c", ""}, {"d", "w"}}},
      {"last", {{"a", "x"}, {"b", "y"}, {"c", "z"}}, 2, {{"a", "x"}, {"b", "y"}}},
      {"only", {{"a", "x"}}, 0, {}},
      {"without abbreviations", {{"a", ""}, {"b", ""}, {"c", ""}}, 1, {{"a", ""}, {"c", ""}}},
      {"removed row's abbreviation goes", {{"a", ""}, {"b", "y"}, {"c", ""}}, 1,
       {{"a", ""}, {"c", ""}}},
      {"index out of range changes nothing", {{"a", "x"}}, 3, {{"a", "x"}}},
  };
  for (const auto& c : cases) {
    // Stopping at the first missing key is enough, because the cases store their rows from 0
    // without a gap.
    for (int i = 0; prefs.keyExists(AutoTextList::textKey(i)); ++i)
      prefs.Remove(AutoTextList::textKey(i));
    mnemonics.clear();
    store(c.before);
    // The count passed is the one before the removal; the last case gives index 3 with a count of
    // 1.
    list.removeRow(c.removed, int(c.before.size()));
    EXPECT_EQ(c.after, stored()) << c.name;
    // If the old last key stayed after the move, "first" would end with "c" in both row 1 and row
    // 2.
    EXPECT_FALSE(prefs.keyExists(AutoTextList::textKey(int(c.after.size())))) << c.name;
    // Abbreviations point at the rows that now hold them, and no row past the end has one.
    for (size_t i = 0; i < c.after.size(); ++i) {
      if (c.after[i].second.empty()) continue;
      EXPECT_TRUE(mnemonics.isMnemonic(c.after[i].second)) << c.name;
      EXPECT_EQ(wxString::FromUTF8(c.after[i].second), mnemonics.getMnemonic(int(i))) << c.name;
    }
    EXPECT_EQ("", mnemonics.getMnemonic(int(c.after.size()))) << c.name;
    // Compares by abbreviation and not by index, since the rows have moved: in "first" the "x"
    // must be unknown afterwards while "z" stays.
    for (const auto& row : c.before) {
      const bool kept = std::any_of(c.after.begin(), c.after.end(),
                                    [&](const auto& r) { return r.second == row.second; });
      if (!row.second.empty() && !kept) {
        EXPECT_FALSE(mnemonics.isMnemonic(wxString::FromUTF8(row.second))) << c.name;
      }
    }
  }
}

TEST_F(AutoTextListTest, RemovalKeepsADuplicateAbbreviationOnTheRowsThatHoldIt) {
  // Rows 0 and 2 share "d". Moving "c" down frees index 2, and that must not take "d" away from
  // the two rows that still hold it.
  store({{"a", "d"}, {"b", "x"}, {"c", "d"}});
  list.removeRow(1, 3);
  EXPECT_EQ("d", mnemonics.getMnemonic(0));
  EXPECT_EQ("d", mnemonics.getMnemonic(1));
  // The count is 2 by now. This removes one of the two holders, so the lookup of "d" has to go on
  // working for row 0 alone.
  list.removeRow(1, 2);
  EXPECT_TRUE(mnemonics.isMnemonic("d"));
  EXPECT_EQ("d", mnemonics.getMnemonic(0));
}

TEST_F(AutoTextListTest, RemovalTellsTheTextKeyObserversOfEveryMovedRow) {
  struct Counter : PreferenceObserver {
    int changes = 0;
    void onPreferenceEvent(wxString, PreferenceEventType type) override {
      if (type == PREF_CHANGED) ++changes;
    }
  } counter;
  store({{"a", ""}, {"b", ""}, {"c", ""}});
  // Removing row 0 moves "b" to key 0 and "c" to key 1, so the watched key changes from "b" to "c"
  // although row 1 is not the one removed.
  prefs.registerObserver(&counter, "AUTOTEXT_1");
  list.removeRow(0, 3);
  EXPECT_EQ("c", prefs.GetPref("AUTOTEXT_1"));
  // Being told at all is what counts; the number of notifications is left open.
  EXPECT_GE(counter.changes, 1);
  // The preferences are a fixture member and outlive this local observer, so its pointer must not
  // stay registered.
  prefs.deregisterObserver(&counter);
}

TEST_F(AutoTextListTest, ReplacingFromAFileReadsItWholeFirst) {
  store({{"a", "x"}, {"b", "y"}, {"c", ""}});
  const auto dir = zt::test::scratchDir("list");
  // An array cut short, an object in place of the array, numbering that starts at 1 with no
  // AUTOTEXT_0, and valid rows under an extension that is not accepted.
  const struct {
    const char* name;
    std::string bytes;
  } unreadable[] = {
      {"bad.zSubstitutions", R"([{"text": "n"}, )"},
      {"object.zSubstitutions", R"({"text": "n"})"},
      {"gap.pre", "AUTOTEXT_1=n\n"},
      {"other.json", R"([{"text": "n"}])"},
  };
  for (const auto& c : unreadable) {
    zt::test::writeFileBytes(dir / c.name, c.bytes);
    std::vector<AutoTextEntry> entries;
    EXPECT_FALSE(list.replaceRowsFromFile(3, wxString::FromUTF8((dir / c.name).string()), entries))
        << c.name;
    // The rows were stored once, before the loop, so damage done by one file would show up for the
    // following ones as well.
    EXPECT_EQ((std::vector<std::pair<std::string, std::string>>{{"a", "x"}, {"b", "y"}, {"c", ""}}),
              stored())
        << c.name;
    EXPECT_TRUE(mnemonics.isMnemonic("x")) << c.name;
  }

  zt::test::writeFileBytes(dir / "good.zSubstitutions",
                           R"([{"text": "n", "mnemonic": "q"}, {"text": "o"}])");
  std::vector<AutoTextEntry> entries;
  ASSERT_TRUE(list.replaceRowsFromFile(3, wxString::FromUTF8((dir / "good.zSubstitutions").string()),
                                       entries));
  EXPECT_EQ(2u, entries.size());
  EXPECT_EQ((std::vector<std::pair<std::string, std::string>>{{"n", "q"}, {"o", ""}}), stored());
  // The list shrinks from three rows to two, so the key of the old third row must be gone.
  EXPECT_FALSE(prefs.keyExists("AUTOTEXT_2"));
  EXPECT_FALSE(mnemonics.isMnemonic("x"));
}

TEST_F(AutoTextListTest, ClearRemovesTextsAndAbbreviations) {
  store({{"a", "x"}, {"b", "y"}});
  list.clearRows(2);
  EXPECT_EQ(0, list.countStoredRows());
  EXPECT_FALSE(mnemonics.isMnemonic("x"));
}

// What decides whether the first start may bring in the built-in preset.
TEST(AutoTextStoredTexts, AnyNumberedTextKeyWithATextCounts) {
  const struct {
    std::vector<std::pair<const char*, const char*>> keys;
    bool stored;
  } cases[] = {
      {{}, false},
      {{{"AUTOTEXT_1", "beta"}}, true},  // behind a gap: no row shows it, Alt+2 inserts it
      {{{"AUTOTEXT_0", ""}, {"AUTOTEXT_1", ""}}, false},
      {{{"AUTOTEXT_12", "x"}}, true},
      {{{"AUTOTEXT_MNEMONIC_0", "bb"}, {"AUTOTEXT_", "x"}, {"AUTOTEXT_X", "x"}}, false},
      {{{"LAST_AUTOTEXT_1", "/tmp/a.zSubstitutions"}}, false},
  };
  for (const auto& c : cases) {
    // New stores for each case, so that no key of an earlier case is counted.
    PreferenceManager prefs{wxFileName()};
    Mnemonics mnemonics;
    for (const auto& [key, value] : c.keys) prefs.ChangePref(key, value);
    // A failing case is named by its first key; the case without keys has none, and front() must
    // not be called on it.
    EXPECT_EQ(AutoTextList(prefs, mnemonics).anyTextStored(), c.stored)
        << (c.keys.empty() ? "" : c.keys.front().first);
  }
}

}  // namespace
