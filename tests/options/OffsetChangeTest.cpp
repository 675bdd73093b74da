// What an offset change does to the stamps already written, without windows: the editors
// and the user's answers are fakes, the settings a real store.
#include "options/OffsetChange.h"

#include "core/PreferenceManager.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <climits>
#include <optional>
#include <vector>

namespace {

class FakeEditor : public StampedText {
 public:
  explicit FakeEditor(long earliest) : earliest(earliest) {}
  bool existsTimeStamp() override { return earliest >= 0; }
  long getMinTimeStamp() override { return earliest; }
  long earliest;
};

class FakeUi : public OffsetChangeUi {
 public:
  void refuse() override { ++refusals; }
  void showOffset(const OffsetSettings& offset) override { shown = offset; }
  bool askRefresh() override {
    ++questions;
    return answer;
  }
  void refreshStamps(const OffsetSettings& from, const OffsetSettings& to) override {
    refreshed.push_back({from, to});
  }
  bool answer = true;
  int refusals = 0;
  int questions = 0;
  std::optional<OffsetSettings> shown;
  std::vector<std::pair<OffsetSettings, OffsetSettings>> refreshed;
};

OffsetSettings offset(bool on, long time, bool negative) {
  OffsetSettings o;
  o.on = on;
  o.time = time;
  o.negative = negative;
  return o;
}

const OffsetSettings OFF = offset(false, 0, false);

TEST(OffsetChangeTest, DecisionTable) {
  struct Case {
    const char* name;
    OffsetSettings before;
    OffsetSettings wanted;
    std::vector<long> earliest;  // per editor, -1 for an editor without stamps
    bool answer;
    OffsetVerdict verdict;
  };
  const Case cases[] = {
      {"switched on while its time is 0", OFF, offset(true, 0, false), {5000}, true,
       OffsetVerdict::STAMPS_UNAFFECTED},
      {"switched off while its time is 0", offset(true, 0, true), offset(false, 0, true), {5000},
       true, OffsetVerdict::STAMPS_UNAFFECTED},
      {"nothing changed", offset(true, 10000, false), offset(true, 10000, false), {5000}, true,
       OffsetVerdict::STAMPS_UNAFFECTED},
      {"switched on with a time, editors without stamps", offset(false, 10000, false),
       offset(true, 10000, false), {-1, -1}, true, OffsetVerdict::NO_STAMPS},
      {"no editors at all", OFF, offset(true, 10000, false), {}, true, OffsetVerdict::NO_STAMPS},
      {"switched on, added: asked, yes", offset(false, 10000, false), offset(true, 10000, false),
       {5000}, true, OffsetVerdict::REFRESHED},
      {"switched on, added: asked, no", offset(false, 10000, false), offset(true, 10000, false),
       {5000}, false, OffsetVerdict::DECLINED},
      // A 10 s subtraction switched on while the earliest stamp shows 5 s.
      {"subtraction below zero", offset(false, 10000, true), offset(true, 10000, true),
       {-1, 5000}, true, OffsetVerdict::REFUSED},
      // Exactly zero is allowed.
      {"subtraction to zero", offset(false, 5000, true), offset(true, 5000, true), {5000}, true,
       OffsetVerdict::REFRESHED},
      // The earliest over all editors counts: the memo's 3 s stamp decides.
      {"earliest of two editors", offset(false, 4000, true), offset(true, 4000, true),
       {60000, 3000}, true, OffsetVerdict::REFUSED},
      // A subtracted 10 s switched off: the earliest shows 2 s (media 12 s) and becomes 12 s.
      {"subtraction switched off", offset(true, 10000, true), offset(false, 10000, true), {2000},
       true, OffsetVerdict::REFRESHED},
      // Added becomes subtracted: media 15 s - 20 s would show -5 s.
      {"direction flipped below zero", offset(true, 20000, false), offset(true, 20000, true),
       {35000}, true, OffsetVerdict::REFUSED},
      {"direction flipped", offset(true, 10000, false), offset(true, 10000, true), {35000}, true,
       OffsetVerdict::REFRESHED},
      // The time changes while the offset is on: the old one is taken out first.
      {"an hour added becomes a second subtracted", offset(true, 3600000, false),
       offset(true, 1000, true), {3600500}, true, OffsetVerdict::REFUSED},
      {"an hour added becomes a second added", offset(true, 3600000, false),
       offset(true, 1000, false), {3600500}, true, OffsetVerdict::REFRESHED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PreferenceManager prefs{wxFileName()};
    c.before.store(prefs);
    std::vector<FakeEditor> editors;
    for (long earliest : c.earliest) editors.emplace_back(earliest);
    std::vector<StampedText*> sources;
    for (FakeEditor& editor : editors) sources.push_back(&editor);
    FakeUi ui;
    ui.answer = c.answer;

    EXPECT_EQ(applyOffsetChange(prefs, c.wanted, sources, ui), c.verdict);

    const bool refused = c.verdict == OffsetVerdict::REFUSED;
    // A refusal puts the old offset back and shows it; every other outcome keeps the new.
    EXPECT_EQ(OffsetSettings::read(prefs), refused ? c.before : c.wanted);
    EXPECT_EQ(ui.refusals, refused ? 1 : 0);
    EXPECT_EQ(ui.shown.has_value(), refused);
    if (refused) {
      EXPECT_EQ(*ui.shown, c.before);
    }
    const bool asked =
        c.verdict == OffsetVerdict::REFRESHED || c.verdict == OffsetVerdict::DECLINED;
    EXPECT_EQ(ui.questions, asked ? 1 : 0);
    ASSERT_EQ(ui.refreshed.size(), c.verdict == OffsetVerdict::REFRESHED ? 1u : 0u);
    if (!ui.refreshed.empty()) {
      EXPECT_EQ(ui.refreshed[0].first, c.before);
      EXPECT_EQ(ui.refreshed[0].second, c.wanted);
    }
  }
}

TEST(OffsetChangeTest, HandEditedSettingsAreReadAsNumbers) {
  PreferenceManager prefs{wxFileName()};
  prefs.ChangePref("OFFSET", "1");
  prefs.ChangePref("OFFSET_TIME", "ten seconds");
  prefs.ChangePref("OFFSET_NEG", "yes");
  const OffsetSettings read = OffsetSettings::read(prefs);
  EXPECT_TRUE(read.on);
  EXPECT_EQ(read.time, 0);
  EXPECT_FALSE(read.negative);
  EXPECT_EQ(read.signedOffset(), 0);
  EXPECT_EQ(offset(true, 7000, true).signedOffset(), -7000);
  EXPECT_EQ(offset(false, 7000, true).signedOffset(), 0);

  // The largest time there is, subtracted: no overflow lets it through.
  FakeEditor editor(1000);
  std::vector<StampedText*> sources{&editor};
  EXPECT_EQ(decideOffsetChange(OFF, offset(true, LONG_MAX, true), sources),
            OffsetVerdict::REFUSED);
}

}  // namespace
