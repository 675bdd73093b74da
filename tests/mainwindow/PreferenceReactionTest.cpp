// The main window's reaction to its settings and bindings, without a window: which keys it
// observes and where among the other observers, and what a change, a removal or a new
// label of each key brings about, against a fake of the window's parts.
#include "mainwindow/PreferenceReaction.h"

#include "core/AppGlobals.h"
#include "core/PreferenceManager.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Type = PreferenceObserver::PreferenceEventType;

class FakeWindow : public PreferenceReactionTarget {
 public:
  void createToolTips() override { calls.push_back("tooltips"); }
  void updateAutoSaveTask() override { calls.push_back("autosave"); }
  bool setSaveOptionChecked(int itemId, bool checked) override {
    if (!hasSavePopup) return false;
    calls.push_back("check " + std::to_string(itemId) + (checked ? " on" : " off"));
    return true;
  }
  void refreshZoomButtons() override { calls.push_back("zoom buttons"); }
  void setStaticPageWidthMode(bool on) override {
    calls.push_back(on ? "static on" : "static off");
  }
  bool getMediaTimes(long& current, long& length, wxString& name) override {
    if (!hasMedia) return false;
    current = 5000;
    length = 60000;
    name = "talk.mp3";
    return true;
  }
  void refreshOffsetLabels(long current, long length) override {
    calls.push_back("labels " + std::to_string(current) + " " + std::to_string(length));
  }
  void setTitleText(long current, long total, const wxString& name) override {
    calls.push_back("title " + std::to_string(current) + " " + std::to_string(total) + " " +
                    name.ToStdString());
  }

  std::vector<std::string> calls;
  bool hasSavePopup = true;
  bool hasMedia = true;
};

// Stands where the window stands among the observers and reacts as the window does.
class Reacting : public PreferenceObserver {
 public:
  Reacting(PreferenceManager* main, FakeWindow& window, std::vector<std::string>& order)
      : main(main), window(window), order(order) {}
  void onPreferenceEvent(wxString key, PreferenceEventType type) override {
    order.push_back("window");
    PreferenceReaction::react(key, type, main, window);
  }

 private:
  PreferenceManager* main;
  FakeWindow& window;
  std::vector<std::string>& order;
};

class Recorder : public PreferenceObserver {
 public:
  explicit Recorder(std::vector<std::string>& order) : order(order) {}
  void onPreferenceEvent(wxString, PreferenceEventType) override { order.push_back("earlier"); }

 private:
  std::vector<std::string>& order;
};

class PreferenceReactionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    main = new PreferenceManager(wxFileName());
    hotkeys = new PreferenceManager(wxFileName());
    // The offset is read from the program's store.
    mainPrefs = main;
    hotKeyPrefs = hotkeys;
  }
  void TearDown() override {
    mainPrefs = nullptr;
    hotKeyPrefs = nullptr;
    delete hotkeys;
    delete main;
  }
  PreferenceManager* main = nullptr;
  PreferenceManager* hotkeys = nullptr;
};

}  // namespace

TEST_F(PreferenceReactionTest, ObservesItsKeysInOrderAheadOrBehindTheOthers) {
  struct Expected {
    const char* key;
    bool hotkey;
    bool ahead;
  } expected[] = {
      {"TEXTZOOMLEVEL", false, true},       {"STATIC_PAGE_WIDTH", false, true},
      {"OFFSET", false, true},              {"OFFSET_NEG", false, true},
      {"OFFSET_TIME", false, true},         {"AUTOSAVE", false, true},
      {"AUTOSAVE_TIME", false, true},       {"SAVE_WITH_TIMESTAMPS", false, false},
      {"SAVE_WITH_PARAGRAPH_NUMBERING", false, false},
      {"FORWARD_HOTKEY", true, true},       {"REWIND_HOTKEY", true, true},
      {"SEARCH_KEY", true, true},           {"WAVE_PLUS_KEY", true, true},
      {"WAVE_MINUS_KEY", true, true},       {"NEW_KEY", true, true},
      {"LOAD_KEY", true, true},             {"SAVE_KEY", true, true},
      {"SAVEAS_KEY", true, true},           {"TEXTZOOM_PLUS_KEY", true, true},
      {"TEXTZOOM_MINUS_KEY", true, true},
  };
  const auto& table = PreferenceReaction::registrations();
  ASSERT_EQ(table.size(), std::size(expected));
  for (size_t i = 0; i < table.size(); ++i) {
    EXPECT_STREQ(table[i].key, expected[i].key) << i;
    EXPECT_EQ(table[i].store == PreferenceReaction::Store::HOTKEYS, expected[i].hotkey) << i;
    EXPECT_EQ(table[i].ahead, expected[i].ahead) << i;
  }

  // Against real stores: an observer registered before the window hears after it when the
  // window went ahead, before it otherwise; keys it does not observe never reach it.
  std::vector<std::string> order;
  Recorder earlier(order);
  for (const Expected& e : expected) (e.hotkey ? hotkeys : main)->registerObserver(&earlier, e.key);
  main->registerObserver(&earlier, "PLAYER_VOL");
  hotkeys->registerObserver(&earlier, "PLAY_HOTKEY");
  FakeWindow window;
  Reacting reacting(main, window, order);
  PreferenceReaction::registerObserver(&reacting, main, hotkeys);
  for (const Expected& e : expected) {
    order.clear();
    (e.hotkey ? hotkeys : main)->ChangeLabel(e.key, "label");
    const std::vector<std::string> ahead{"window", "earlier"}, behind{"earlier", "window"};
    EXPECT_EQ(order, e.ahead ? ahead : behind) << e.key;
  }
  order.clear();
  main->ChangePref("PLAYER_VOL", "30");
  hotkeys->ChangePref("PLAY_HOTKEY", "F5");
  EXPECT_EQ(order, (std::vector<std::string>{"earlier", "earlier"}));
  main->deregisterObserver(&earlier);
  hotkeys->deregisterObserver(&earlier);
  main->deregisterObserver(&reacting);
  hotkeys->deregisterObserver(&reacting);
}

TEST_F(PreferenceReactionTest, EachKeyAndTypeBringsItsReaction) {
  enum Op { CHANGE, REMOVE, RELABEL };
  struct Case {
    const char* key;
    bool hotkey;
    Op op;
    const char* value;  // the value stored by CHANGE, or before REMOVE and RELABEL
    std::vector<std::string> calls;
  } cases[] = {
      // A hotkey named in a tooltip: the tooltips and nothing more.
      {"SEARCH_KEY", true, CHANGE, "CTRL+71", {"tooltips"}},
      {"SAVEAS_KEY", true, REMOVE, "", {"tooltips"}},
      {"FORWARD_HOTKEY", true, RELABEL, "", {"tooltips"}},
      // The autosave task only follows real changes.
      {"AUTOSAVE_TIME", false, CHANGE, "7", {"tooltips", "autosave"}},
      {"AUTOSAVE", false, CHANGE, "0", {"tooltips", "autosave"}},
      {"AUTOSAVE", false, REMOVE, "", {"tooltips"}},
      {"AUTOSAVE_TIME", false, RELABEL, "", {"tooltips"}},
      // The save popup's check items follow their settings.
      {"SAVE_WITH_TIMESTAMPS", false, CHANGE, "1", {"tooltips", "check 154 on"}},
      {"SAVE_WITH_TIMESTAMPS", false, CHANGE, "0", {"tooltips", "check 154 off"}},
      {"SAVE_WITH_PARAGRAPH_NUMBERING", false, CHANGE, "1", {"tooltips", "check 153 on"}},
      {"SAVE_WITH_PARAGRAPH_NUMBERING", false, CHANGE, "yes", {"tooltips", "check 153 off"}},
      {"SAVE_WITH_TIMESTAMPS", false, REMOVE, "", {"tooltips"}},
      // The zoom buttons follow the level and the zoom keys, whatever happened to them.
      {"TEXTZOOMLEVEL", false, CHANGE, "3", {"tooltips", "zoom buttons"}},
      {"TEXTZOOM_PLUS_KEY", true, RELABEL, "", {"tooltips", "zoom buttons"}},
      {"TEXTZOOM_MINUS_KEY", true, REMOVE, "", {"tooltips", "zoom buttons"}},
      // The static page width applies the value then stored; removed or no number is off.
      {"STATIC_PAGE_WIDTH", false, CHANGE, "1", {"tooltips", "static on"}},
      {"STATIC_PAGE_WIDTH", false, CHANGE, "0", {"tooltips", "static off"}},
      {"STATIC_PAGE_WIDTH", false, CHANGE, "on", {"tooltips", "static off"}},
      {"STATIC_PAGE_WIDTH", false, REMOVE, "1", {"tooltips", "static off"}},
      {"STATIC_PAGE_WIDTH", false, RELABEL, "1", {"tooltips", "static on"}},
      {"STATIC_PAGE_WIDTH", false, RELABEL, "0", {"tooltips", "static off"}},
      // An offset change rewrites the strip's labels and the title (offset applied there).
      {"OFFSET_TIME", false, CHANGE, "10000",
       {"tooltips", "labels 5000 60000", "title 15000 70000 talk.mp3"}},
      {"OFFSET", false, REMOVE, "",
       {"tooltips", "labels 5000 60000", "title 5000 60000 talk.mp3"}},
  };
  FakeWindow window;
  std::vector<std::string> order;
  Reacting reacting(main, window, order);
  PreferenceReaction::registerObserver(&reacting, main, hotkeys);
  for (const Case& c : cases) {
    PreferenceManager* store = c.hotkey ? hotkeys : main;
    // The offset in force while the cases run: on, 10 s ahead.
    main->ChangePref("OFFSET", "1");
    main->ChangePref("OFFSET_NEG", "0");
    main->ChangePref("OFFSET_TIME", "10000");
    store->ChangePref(c.key, c.op == CHANGE ? "something else" : c.value);
    window.calls.clear();
    switch (c.op) {
      case CHANGE:
        store->ChangePref(c.key, c.value);
        break;
      case REMOVE:
        store->Remove(c.key);
        break;
      case RELABEL:
        store->ChangeLabel(c.key, "label");
        break;
    }
    EXPECT_EQ(window.calls, c.calls) << c.key << " op " << c.op << " " << c.value;
  }
  main->deregisterObserver(&reacting);
  hotkeys->deregisterObserver(&reacting);
}

TEST_F(PreferenceReactionTest, MissingPartsAreLeftOut) {
  FakeWindow window;
  window.hasSavePopup = false;
  window.hasMedia = false;
  main->ChangePref("OFFSET", "1");
  main->ChangePref("SAVE_WITH_TIMESTAMPS", "1");
  for (const char* key : {"OFFSET_NEG", "OFFSET_TIME", "SAVE_WITH_TIMESTAMPS"}) {
    window.calls.clear();
    PreferenceReaction::react(key, PreferenceObserver::PREF_CHANGED, main, window);
    EXPECT_EQ(window.calls, std::vector<std::string>{"tooltips"}) << key;
  }
  // Without a store every flag reads as off.
  window.calls.clear();
  PreferenceReaction::react("STATIC_PAGE_WIDTH", PreferenceObserver::PREF_CHANGED, nullptr,
                            window);
  EXPECT_EQ(window.calls, (std::vector<std::string>{"tooltips", "static off"}));
}
