// The automatic time stamps written into a real transcript panel: the estimated times at
// the places the settings ask for, in the style of the text around them, after speaker
// names, and all of them gone with one undo (and back with one redo).
#include "support/GuiTestHelpers.h"

#include "core/AppGlobals.h"
#include "core/PreferenceManager.h"
#include "editor/SharedUndoHistory.h"
#include "editor/TextPanel.h"
#include "speakers/SpeakerManager.h"
#include "timemodel/ParTimeManager.h"

#include "MemoryPreferences.h"
#include "ShownTextPanel.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/frame.h>

namespace {

class TextPanelAutoStampsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    zt::test::installPanelPreferences();
    mainPrefs->ChangePref("TIMESTAMP_FONT", "!");
    mainPrefs->ChangePref("TIMESTAMP_COLOUR", "128,128,128");
    mainPrefs->ChangePref("TIMESTAMP_ON_PARASTART", "1");
    mainPrefs->ChangePref("TIMESTAMP_ON_PARAEND", "1");
    ParTimeManager::getInstance()->setStampFormat("#HH:MM:SS-m#");
    SharedUndoHistory::getInstance().clear();

    panel = zt::test::showFreshTextPanel(frame, "panel", wxSize(700, 500));
  }

  void TearDown() override {
    SharedUndoHistory::getInstance().clear();
    frame->Destroy();
    zt::test::pumpEvents(20);
    SpeakerManager::getInstance()->clearSpeakers();
    zt::test::removeMemoryPreferences();
  }

  void setText(const wxString& text) {
    panel->WriteText(text);
    SharedUndoHistory::getInstance().clear();
    panel->LayoutContent();
  }

  // What the options page's button does: a fresh estimate, then the writing.
  void writeStamps(long mediaLength) {
    ParTimeManager::getInstance()->calcParTimes(panel->GetValue().utf8_string(), mediaLength);
    panel->autoWriteTimestamps();
  }

  wxRichTextAttr styleAt(long position) {
    wxRichTextAttr attr;
    panel->GetStyle(position, attr);
    return attr;
  }

  wxFrame* frame = nullptr;
  TextPanel* panel = nullptr;
};

TEST_F(TextPanelAutoStampsTest, WritesEstimatesAndOneUndoRemovesThemAll) {
  // Six words over six seconds: each paragraph's two words take two seconds. The last
  // paragraph already ends with something shaped like a stamp.
  const wxString original = wxString::FromUTF8("óne twö\n\nthree four\nfive 00:00:09");
  setText(original);
  panel->SetCaretPosition(9);  // behind the "t" of "three"
  writeStamps(6000);

  EXPECT_EQ(panel->GetValue(),
            wxString::FromUTF8(" #00:00:00-0# óne twö #00:00:02-0# \n\n"
                               " #00:00:02-0# three four #00:00:04-0# \n"
                               " #00:00:04-0# five 00:00:09"));
  // The caret stays behind the letter it stood behind.
  EXPECT_EQ(panel->GetRange(panel->GetCaretPosition(), panel->GetCaretPosition() + 1), "t");
  EXPECT_EQ(panel->GetRange(panel->GetCaretPosition() + 1, panel->GetCaretPosition() + 2), "h");
  EXPECT_EQ(SharedUndoHistory::getInstance().getUndoName(), "Autowrite timestamps");
  EXPECT_TRUE(panel->isParTimeRecalcRequired());

  panel->Undo();
  EXPECT_EQ(panel->GetValue(), original);
  panel->Redo();
  EXPECT_NE(panel->GetValue().Find("#00:00:02-0# three"), wxNOT_FOUND);
}

TEST_F(TextPanelAutoStampsTest, StampsTakeTheStyleOfTheTextTheyAreWrittenInto) {
  setText("plain words here\nbold words");
  wxRichTextAttr bold;
  bold.SetFontWeight(wxFONTWEIGHT_BOLD);
  panel->SetStyle(17, 27, bold);
  writeStamps(-1);

  const wxString value = panel->GetValue();
  const long firstStamp = value.Find("#00:00:00-0#");
  ASSERT_EQ(firstStamp, 1);
  EXPECT_NE(styleAt(firstStamp).GetFontWeight(), wxFONTWEIGHT_BOLD);
  const long lastStamp = static_cast<long>(value.rfind(" #"));  // the bold paragraph's end
  const long secondStart = value.find("\n") + 2;
  EXPECT_EQ(styleAt(secondStart).GetFontWeight(), wxFONTWEIGHT_BOLD);
  EXPECT_EQ(styleAt(secondStart - 1).GetFontWeight(), wxFONTWEIGHT_BOLD);  // its blank
  EXPECT_EQ(styleAt(lastStamp + 1).GetFontWeight(), wxFONTWEIGHT_BOLD);
  // The stamps are not written in the stamp colour: they look like the text around them.
  EXPECT_NE(styleAt(firstStamp).GetTextColour(), wxColour(128, 128, 128));
}

TEST_F(TextPanelAutoStampsTest, StartStampGoesBehindTheSpeakerName) {
  SpeakerManager::getInstance()->createSpeaker("Ann", 200, 0, 0, wxRichTextAttr());
  SpeakerManager::getInstance()->createSpeaker("Anna", 0, 200, 0, wxRichTextAttr());
  setText("Anna: said this\nAnn: #00:00:07-0# already");
  mainPrefs->ChangePref("TIMESTAMP_ON_PARAEND", "0");
  writeStamps(-1);
  EXPECT_EQ(panel->GetValue(), "Anna #00:00:00-0# : said this\nAnn: #00:00:07-0# already");
}

TEST_F(TextPanelAutoStampsTest, ASingleStampGoesInThroughTheEditorsOwnInsertion) {
  setText("only one paragraph");
  mainPrefs->ChangePref("TIMESTAMP_ON_PARASTART", "0");
  writeStamps(3000);
  EXPECT_EQ(panel->GetValue(), "only one paragraph #00:00:03-0# ");
  panel->Undo();
  EXPECT_EQ(panel->GetValue(), "only one paragraph");
}

TEST_F(TextPanelAutoStampsTest, NothingToWriteChangesNothing) {
  setText("#00:00:01-0# done #00:00:02-0#");
  writeStamps(-1);
  EXPECT_EQ(panel->GetValue(), "#00:00:01-0# done #00:00:02-0#");
  mainPrefs->ChangePref("TIMESTAMP_ON_PARASTART", "0");
  mainPrefs->ChangePref("TIMESTAMP_ON_PARAEND", "0");
  panel->SetValue("no stamps");
  writeStamps(-1);
  EXPECT_EQ(panel->GetValue(), "no stamps");
}

}  // namespace
