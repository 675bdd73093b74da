// The "Insert timestamps afterwards" page on real windows: its button follows the two
// paragraph-stamp settings (changes and resets), and a click estimates the transcript with
// the media length (or none) and writes the stamps as one undo step, also while an older
// estimate is still running.
#include "options/AutoTimeStampOptPanel.h"

#include "OptionsTestSupport.h"
#include "support/GuiTestHelpers.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include "controls/ZtButton.h"
#include "core/AppGlobals.h"
#include "core/PreferenceManager.h"
#include "editor/SharedUndoHistory.h"
#include "editor/TextPanel.h"
#include "timemodel/ParTimeManager.h"

using namespace zt::test;

namespace {

class AutoTimeStampOptPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mainPrefs->Add("TIMESTAMP_ON_PARASTART", false, true);
    mainPrefs->Add("TIMESTAMP_ON_PARAEND", true, true);
    mainPrefs->ChangePref("TEXTPANEL_BASIC_FONT", "Sans:12:0:0:0");
    mainPrefs->ChangePref("TEXTPANEL_BASIC_COLOUR", "0,0,0");
    mainPrefs->ChangePref("TIMESTAMP_FORMAT", "#HH:MM:SS-m#");
    mainPrefs->ChangePref("TIMESTAMP_FONT", "!");
    mainPrefs->ChangePref("TIMESTAMP_COLOUR", "128,128,128");
    ParTimeManager::getInstance()->setStampFormat("#HH:MM:SS-m#");
    SharedUndoHistory::getInstance().clear();

    frame = new wxFrame(nullptr, wxID_ANY, "options", wxDefaultPosition, wxSize(800, 500));
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    page = new AutoTimeStampOptPanel(frame, nullptr);
    editor = new TextPanel(frame, nullptr, nullptr);
    sizer->Add(page, 0, wxEXPAND);
    sizer->Add(editor, 1, wxEXPAND);
    frame->SetSizer(sizer);
    showAndWait(frame);
    editor->setZoomLevel(0);
    editor->newText();
  }
  void TearDown() override {
    ParTimeManager::getInstance()->waitForWorkers();
    SharedUndoHistory::getInstance().clear();
    frame->Destroy();
    pumpEvents(20);
  }

  void click() {
    wxCommandEvent event(wxEVT_BUTTON, AutoTimeStampOptPanel::SET_TIMESTAMPS_ID);
    event.SetEventObject(page->getButton());
    page->GetEventHandler()->ProcessEvent(event);
  }

  void setText(const wxString& text) {
    editor->WriteText(text);
    SharedUndoHistory::getInstance().clear();
  }

  OptionStores stores;
  wxFrame* frame = nullptr;
  AutoTimeStampOptPanel* page = nullptr;
  TextPanel* editor = nullptr;
};

TEST_F(AutoTimeStampOptPanelTest, ButtonFollowsBothSettingsAndResets) {
  EXPECT_EQ(page->getButton()->GetId(), 115);
  EXPECT_EQ(page->getButton()->getLabel(), "Set calculated timestamps");
  EXPECT_TRUE(page->getButton()->IsEnabled());  // the end place is on by default

  struct Step {
    const char* start;
    const char* end;
    bool enabled;
  };
  for (const Step& step : {Step{"0", "0", false}, Step{"1", "0", true}, Step{"0", "0", false},
                           Step{"0", "1", true}, Step{"1", "1", true}}) {
    mainPrefs->ChangePref("TIMESTAMP_ON_PARASTART", step.start);
    mainPrefs->ChangePref("TIMESTAMP_ON_PARAEND", step.end);
    EXPECT_EQ(page->getButton()->IsEnabled(), step.enabled) << step.start << step.end;
  }
  mainPrefs->ChangePref("TIMESTAMP_ON_PARASTART", "0");
  mainPrefs->ChangePref("TIMESTAMP_ON_PARAEND", "0");
  ASSERT_FALSE(page->getButton()->IsEnabled());
  mainPrefs->ResetAll();
  EXPECT_TRUE(page->getButton()->IsEnabled());

  // A page built while both places are off starts disabled.
  auto* second = new AutoTimeStampOptPanel(frame, nullptr);
  mainPrefs->ChangePref("TIMESTAMP_ON_PARAEND", "0");
  EXPECT_FALSE(second->getButton()->IsEnabled());
  second->Destroy();
  auto* third = new AutoTimeStampOptPanel(frame, nullptr);
  EXPECT_FALSE(third->getButton()->IsEnabled());
  third->Destroy();
}

TEST_F(AutoTimeStampOptPanelTest, ClickWritesTheEstimateWithTheMediaLengthAsOneStep) {
  setText("one two\nthree four");
  click();  // no editor yet
  EXPECT_EQ(editor->GetValue(), "one two\nthree four");

  page->setEditor(editor);
  long asked = 0;
  page->setMediaLengthSource([&asked] {
    ++asked;
    return 0L;  // nothing loaded: no length
  });
  click();
  EXPECT_EQ(asked, 1);
  // Without a length each word takes the default 370.3 ms.
  EXPECT_EQ(editor->GetValue(), "one two #00:00:00-7# \nthree four #00:00:01-4# ");
  editor->Undo();
  EXPECT_EQ(editor->GetValue(), "one two\nthree four");

  page->setMediaLengthSource([] { return 8000L; });
  mainPrefs->ChangePref("TIMESTAMP_ON_PARASTART", "1");
  click();
  EXPECT_EQ(editor->GetValue(),
            " #00:00:00-0# one two #00:00:04-0# \n #00:00:04-0# three four #00:00:08-0# ");
  EXPECT_EQ(SharedUndoHistory::getInstance().size(), 1);
  editor->Undo();
  EXPECT_EQ(editor->GetValue(), "one two\nthree four");
}

TEST_F(AutoTimeStampOptPanelTest, AClickDuringAnOlderEstimateWritesTheNewOne) {
  page->setEditor(editor);
  page->setMediaLengthSource([] { return 8000L; });
  setText("one two\nthree four");
  // An estimate of another text and length, started before the click, may end before or
  // after it: the stamps must come from the click's own estimate either way.
  std::string older;
  for (int i = 0; i < 3000; ++i) older += "many words in a paragraph\n";
  ParTimeManager::getInstance()->calcParTimesInThread(older, 999000);
  click();
  EXPECT_EQ(editor->GetValue(), "one two #00:00:04-0# \nthree four #00:00:08-0# ");
  ParTimeManager::getInstance()->waitForWorkers();
  const std::vector<ParTimeManager::ParTime> entries = ParTimeManager::getInstance()->getParTimes();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[1].startMs, 4000);
}

}  // namespace
