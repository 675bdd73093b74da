// The speaker font step on a real transcript panel: the styling it gives the speakers'
// paragraphs, what undo and redo bring back (run attributes, fonts, the whole-paragraph
// setting), that neither adds a step, and speakers removed or destroyed in between.
#include "support/GuiTestHelpers.h"

#include "core/AppGlobals.h"
#include "core/PreferenceManager.h"
#include "core/PreferenceObserver.h"
#include "editor/SharedUndoHistory.h"
#include "editor/SpeakerFontCommand.h"
#include "editor/TextPanel.h"
#include "speakers/Speaker.h"
#include "speakers/SpeakerManager.h"

#include "MemoryPreferences.h"
#include "ShownTextPanel.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/richtext/richtextbuffer.h>

namespace {

class PrefCounter : public PreferenceObserver {
 public:
  void onPreferenceEvent(wxString key, PreferenceEventType) override { keys.push_back(key); }
  std::vector<wxString> keys;
};

// What a run looks like, enough to tell two stylings apart.
struct RunStyle {
  int weight;
  int style;
  bool underlined;
  wxColour colour;
  int size;
  bool operator==(const RunStyle& o) const {
    return weight == o.weight && style == o.style && underlined == o.underlined &&
           colour == o.colour && size == o.size;
  }
};

std::ostream& operator<<(std::ostream& out, const RunStyle& r) {
  return out << "{weight " << r.weight << ", style " << r.style << ", ul " << r.underlined
             << ", " << r.colour.GetAsString(wxC2S_HTML_SYNTAX) << ", " << r.size << "pt}";
}

class SpeakerFontCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    zt::test::installPanelPreferences();
    mainPrefs->ChangePref("TEXTZOOMLEVEL", "0");
    mainPrefs->ChangePref("APPLY_FONT_TO_PARA", "0");
    SpeakerManager::getInstance()->clearSpeakers();
    SharedUndoHistory::getInstance().clear();

    panel = zt::test::showFreshTextPanel(frame, "speaker fonts", wxSize(700, 400));

    SpeakerManager* speakers = SpeakerManager::getInstance();
    wxRichTextAttr plain;
    plain.SetFont(wxFont(wxFontInfo(12).FaceName("Sans")));
    plain.SetTextColour(*wxBLACK);
    anna = speakers->createSpeaker("Anna", 40, 50, 60, plain);
    bob = speakers->createSpeaker("Bob", 1, 2, 3, plain);
    panel->WriteText("Anna: one\nBob: two\nAnna: three");
    panel->LayoutContent();
    // The user made the second "Anna" italic by hand.
    wxRichTextAttr italic;
    italic.SetFontStyle(wxFONTSTYLE_ITALIC);
    panel->SetStyle(19, 23, italic);
    panel->assignSpeakers();
    SharedUndoHistory::getInstance().clear();
  }

  void TearDown() override {
    SharedUndoHistory::getInstance().clear();
    frame->Destroy();
    zt::test::pumpEvents(20);
    SpeakerManager::getInstance()->clearSpeakers();
    zt::test::removeMemoryPreferences();
  }

  RunStyle runAt(long position) {
    wxRichTextAttr attr;
    panel->GetStyle(position, attr);
    return RunStyle{attr.GetFontWeight(), attr.GetFontStyle(), attr.GetFontUnderlined(),
               attr.GetTextColour(), attr.GetFontSize()};
  }

  // Every character's run, the whole text.
  std::vector<RunStyle> allRuns() {
    std::vector<RunStyle> runs;
    for (long i = 0; i < panel->GetLastPosition(); ++i) runs.push_back(runAt(i));
    return runs;
  }

  static wxFont boldFont() { return wxFont(wxFontInfo(12).FaceName("Sans").Bold()); }

  wxFrame* frame = nullptr;
  TextPanel* panel = nullptr;
  Speaker* anna = nullptr;
  Speaker* bob = nullptr;
};

}  // namespace

TEST_F(SpeakerFontCommandTest, NameStepUndoRedoBringBackRunsFontAndSettingWithoutNewSteps) {
  SharedUndoHistory& history = SharedUndoHistory::getInstance();
  const std::vector<RunStyle> before = allRuns();
  ASSERT_EQ(wxFONTSTYLE_ITALIC, runAt(20).style);
  PrefCounter prefs;
  mainPrefs->registerObserver(&prefs, "APPLY_FONT_TO_PARA");

  ASSERT_TRUE(SpeakerFontCommand::submit(panel, anna, boldFont(), *wxRED, false));
  EXPECT_EQ(1, history.size());
  EXPECT_EQ(wxString(SpeakerFontCommand::STEP_NAME), history.getUndoName());
  EXPECT_EQ(wxFONTWEIGHT_BOLD, anna->getFont().GetWeight());
  EXPECT_EQ(*wxRED, anna->getFontClr());
  // Only the names of Anna's paragraphs change, Bob's paragraph and the rest stay.
  const std::vector<RunStyle> after = allRuns();
  for (long i : {0L, 3L, 19L, 22L}) {
    EXPECT_EQ(wxFONTWEIGHT_BOLD, after[i].weight) << i;
    EXPECT_EQ(*wxRED, after[i].colour) << i;
  }
  for (long i : {5L, 7L, 10L, 24L}) EXPECT_EQ(before[i], after[i]) << i;

  panel->Undo();
  EXPECT_EQ(before, allRuns()) << "the hand-made italic name is back as well";
  EXPECT_EQ(wxFONTWEIGHT_NORMAL, anna->getFont().GetWeight());
  EXPECT_EQ(*wxBLACK, anna->getFontClr());
  EXPECT_EQ(1, history.size());

  panel->Redo();
  EXPECT_EQ(after, allRuns());
  EXPECT_EQ(wxFONTWEIGHT_BOLD, anna->getFont().GetWeight());
  EXPECT_EQ(1, history.size());
  EXPECT_FALSE(mainPrefs->GetPrefBool("APPLY_FONT_TO_PARA"));
  EXPECT_TRUE(prefs.keys.empty()) << "the unchanged setting is never written";
  mainPrefs->deregisterObserver(&prefs);
}

TEST_F(SpeakerFontCommandTest, WholeParagraphStepForAllSpeakersIsOneStepAndUndoResetsTheSetting) {
  SharedUndoHistory& history = SharedUndoHistory::getInstance();
  const std::vector<RunStyle> before = allRuns();
  PrefCounter prefs;
  mainPrefs->registerObserver(&prefs, "APPLY_FONT_TO_PARA");

  std::vector<SpeakerFontCommand::Change> changes{{anna, boldFont(), *wxBLUE},
                                                  {bob, boldFont(), *wxRED}};
  ASSERT_TRUE(SpeakerFontCommand::submit(panel, changes, true));
  EXPECT_EQ(1, history.size());
  EXPECT_TRUE(mainPrefs->GetPrefBool("APPLY_FONT_TO_PARA"));
  EXPECT_EQ(1u, prefs.keys.size());
  // Whole paragraphs now, each in its speaker's colour.
  EXPECT_EQ(*wxBLUE, runAt(7).colour);
  EXPECT_EQ(wxFONTWEIGHT_BOLD, runAt(7).weight);
  EXPECT_EQ(*wxRED, runAt(15).colour);
  EXPECT_EQ(*wxBLUE, runAt(26).colour);

  panel->Undo();
  EXPECT_FALSE(mainPrefs->GetPrefBool("APPLY_FONT_TO_PARA"));
  EXPECT_EQ(before, allRuns());
  EXPECT_EQ(*wxBLACK, anna->getFontClr());
  EXPECT_EQ(*wxBLACK, bob->getFontClr());
  panel->Redo();
  EXPECT_TRUE(mainPrefs->GetPrefBool("APPLY_FONT_TO_PARA"));
  EXPECT_EQ(*wxRED, runAt(15).colour);
  EXPECT_EQ(1, history.size());
  mainPrefs->deregisterObserver(&prefs);
}

TEST_F(SpeakerFontCommandTest, UndoAfterAZoomKeepsTheZoomedSizes) {
  const int before = runAt(0).size;
  ASSERT_TRUE(SpeakerFontCommand::submit(panel, anna, boldFont(), *wxRED, false));
  // A zoom applied without an undo step (as a load or fixed page width does).
  panel->setZoomLevel(3);
  const int zoomed = runAt(5).size;
  ASSERT_NE(before, zoomed);
  panel->Undo();
  EXPECT_EQ(zoomed, runAt(0).size);
  EXPECT_EQ(wxFONTWEIGHT_NORMAL, runAt(0).weight);
}

TEST_F(SpeakerFontCommandTest, RemovedSpeakerIsStillSetAndAClearedOneIsForgotten) {
  ASSERT_TRUE(SpeakerFontCommand::submit(panel, anna, boldFont(), *wxRED, false));
  SpeakerManager::getInstance()->eraseSpeaker(anna);
  panel->Undo();
  EXPECT_EQ(wxFONTWEIGHT_NORMAL, anna->getFont().GetWeight());
  // Her paragraphs are no longer assigned; the recorded styling still goes back.
  EXPECT_EQ(wxFONTWEIGHT_NORMAL, runAt(0).weight);
  EXPECT_EQ(wxFONTSTYLE_ITALIC, runAt(20).style);
  panel->Redo();
  EXPECT_EQ(wxFONTWEIGHT_BOLD, anna->getFont().GetWeight());

  // Clearing destroys the records: the step keeps no pointer to them.
  auto* command = new SpeakerFontCommand(panel, bob, boldFont(), *wxRED, false);
  SharedUndoHistory::getInstance().submit(command);
  SpeakerManager::getInstance()->clearSpeakers();
  EXPECT_EQ((std::vector<Speaker*>{nullptr}), command->getSpeakers());
  panel->Undo();
  panel->Redo();
  anna = bob = nullptr;
}

TEST_F(SpeakerFontCommandTest, LongDocumentsLayTheRestOutWhenIdle) {
  // Past the threshold the visible part is laid out at once and the rest when idle (here
  // the whole text is in view).
  panel->SetDelayedLayoutThreshold(10);
  const auto layoutDue = [&] { return panel->GetFullLayoutRequired() || panel->isLayoutPending(); };
  ASSERT_TRUE(SpeakerFontCommand::submit(panel, anna, boldFont(), *wxRED, false));
  EXPECT_EQ(wxFONTWEIGHT_BOLD, runAt(19).weight);
  EXPECT_TRUE(zt::test::waitUntil([&] { return !layoutDue(); }));
  panel->Undo();
  EXPECT_EQ(wxFONTSTYLE_ITALIC, runAt(20).style);
  EXPECT_EQ(wxFONTWEIGHT_NORMAL, runAt(19).weight);
  EXPECT_TRUE(zt::test::waitUntil([&] { return !layoutDue(); }));
}
