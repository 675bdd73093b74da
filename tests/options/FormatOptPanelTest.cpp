// The format page on real windows: the standard font and colour edited through its
// compact bar (one attribute at a time, the notice while an editor holds text, empty
// editors restyled at once), the two boxes, the page format, and the fixed-width hotkey.
#include "options/FormatOptPanel.h"

#include "ModalAnswers.h"
#include "OptionsTestSupport.h"
#include "support/GuiTestHelpers.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include "controls/ZtButton.h"
#include "controls/ZtCheckBox.h"
#include "core/AppGlobals.h"
#include "core/Fonts.h"
#include "core/GlobalEventManager.h"
#include "core/PreferenceManager.h"
#include "core/TextConversions.h"
#include "dialogs/DropDownCtrl.h"
#include "editor/TextCtrls.h"
#include "editor/ZtRichTextCtrl.h"

using namespace zt::test;

namespace {

// An editor that notes, in a log shared by both, when it is given a basic style.
class NotingEditor : public ZtRichTextCtrl {
 public:
  NotingEditor(wxWindow* parent, int id, std::vector<int>& log)
      : ZtRichTextCtrl(parent, id, nullptr, nullptr), log(log) {}
  void SetBasicStyle(const wxRichTextAttr& style) override {
    log.push_back(GetId());
    ZtRichTextCtrl::SetBasicStyle(style);
  }
  std::vector<int>& log;
};

class Counter : public PreferenceObserver {
 public:
  explicit Counter(const char* key) { mainPrefs->registerObserver(this, key); }
  ~Counter() { mainPrefs->deregisterObserver(this); }
  void onPreferenceEvent(wxString, PreferenceEventType) override { ++heard; }
  int heard = 0;
};

class FormatOptPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mainPrefs->Add("TEXTPANEL_BASIC_FONT", fontToText(Fonts::LARGE_FONT), true);
    mainPrefs->Add("TEXTPANEL_BASIC_COLOUR", "0,0,0", true);
    mainPrefs->Add("NEWLINE_ON_PARAEND", true, true);
    mainPrefs->Add("STATIC_PAGE_WIDTH", false, false);
    mainPrefs->Add("PAGE_FORMAT", "A4", true);
    frame = new wxFrame(nullptr, wxID_ANY, "format", wxDefaultPosition, wxSize(700, 500));
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    page = new FormatOptPanel(frame);
    transcript = new NotingEditor(frame, 206, styled);
    memo = new NotingEditor(frame, 207, styled);
    sizer->Add(page, 0, wxEXPAND);
    sizer->Add(transcript, 1, wxEXPAND);
    sizer->Add(memo, 1, wxEXPAND);
    frame->SetSizer(sizer);
    page->addEditor(transcript);
    page->addEditor(memo);
    showAndWait(frame);
    styled.clear();
  }
  void TearDown() override {
    frame->Destroy();
    pumpEvents(20);
  }
  TextCtrls* bar() { return page->getFontCtrls(); }
  wxFont stored() { return textToFont(mainPrefs->GetPref("TEXTPANEL_BASIC_FONT")); }
  // A face the system offers other than the one stored.
  wxString otherFace() {
    for (const wxString& face : bar()->getFaceCtrl()->getOptions())
      if (face != stored().GetFaceName()) return face;
    return wxString();
  }
  void confirm(DropDownCtrl* dropDown, const wxString& value) {
    dropDown->SetSelection(value);
    dropDown->generateCommandTextUpdatedEvent();
    pumpEvents(40);
  }

  OptionStores stores;
  ModalAnswers answers;
  std::vector<int> styled;
  wxFrame* frame = nullptr;
  FormatOptPanel* page = nullptr;
  NotingEditor* transcript = nullptr;
  NotingEditor* memo = nullptr;
};

TEST_F(FormatOptPanelTest, WithEmptyEditorsANewFaceIsStoredAndGivenToBothTranscriptFirst) {
  const wxString face = otherFace();
  ASSERT_FALSE(face.empty());
  const wxFont before = stored();
  confirm(bar()->getFaceCtrl(), face);

  EXPECT_TRUE(answers.seen.empty());
  const wxFont after = stored();
  EXPECT_EQ(after.GetFaceName(), face);
  EXPECT_EQ(after.GetPointSize(), before.GetPointSize());
  EXPECT_EQ(after.GetWeight(), before.GetWeight());
  EXPECT_EQ(styled, (std::vector<int>{206, 207}));
  EXPECT_EQ(transcript->GetBasicStyle().GetFontFaceName(), face);
  EXPECT_EQ(memo->GetBasicStyle().GetFontFaceName(), face);
  EXPECT_EQ(memo->GetBasicStyle().GetFontSize(), before.GetPointSize());
}

TEST_F(FormatOptPanelTest, WithTextTheNewSizeIsStoredAfterOneNoticeAndTheTextKeepsItsFont) {
  transcript->WriteText("Words already written");
  const int writtenSize = transcript->GetBasicStyle().GetFontSize();
  confirm(bar()->getSizeCtrl(), "20");

  ASSERT_EQ(answers.seen.size(), 1u);
  EXPECT_EQ(answers.seen[0].rows.at(0), "This setting will be used for the next transcript.");
  EXPECT_TRUE(answers.seen[0].hadNeverShowBox);
  EXPECT_EQ(stored().GetPointSize(), 20);
  EXPECT_TRUE(styled.empty());
  EXPECT_EQ(transcript->GetBasicStyle().GetFontSize(), writtenSize);

  // An event that changes nothing still tells; the stored font stays and nobody hears.
  Counter counter("TEXTPANEL_BASIC_FONT");
  confirm(bar()->getFaceCtrl(), stored().GetFaceName());
  EXPECT_EQ(answers.seen.size(), 2u);
  EXPECT_EQ(counter.heard, 0);

  // Ticked once, the notice stays away whatever the editors hold.
  answers.tickNeverShow = true;
  confirm(bar()->getSizeCtrl(), "24");
  EXPECT_EQ(mainPrefs->GetPref("APPLY_FONT_ON_NEXT_TRANSCRIPT_HINT"), "1");
  confirm(bar()->getSizeCtrl(), "16");
  EXPECT_EQ(answers.seen.size(), 3u);
  EXPECT_EQ(stored().GetPointSize(), 16);
}

TEST_F(FormatOptPanelTest, BoldChangesTheWeightAloneWhateverElseTheBarShows) {
  mainPrefs->ChangePref("TEXTPANEL_BASIC_FONT", "Serif:14:0:1:1");
  // The bar shows another size and no italic, without telling anybody.
  bar()->setFont(wxFont(30, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
  bar()->toggleBold();
  pumpEvents(40);
  EXPECT_EQ(mainPrefs->GetPref("TEXTPANEL_BASIC_FONT"), "Serif:14:1:1:1");
}

TEST_F(FormatOptPanelTest, ANewColourIsStoredBeforeTheNoticeAndTheFontIsLeftAlone) {
  memo->WriteText("memo text");
  Counter fontHeard("TEXTPANEL_BASIC_FONT");
  wxString colourDuringNotice;
  answers.inside = [&](MessageDlg*) {
    colourDuringNotice = mainPrefs->GetPref("TEXTPANEL_BASIC_COLOUR");
  };
  bar()->setColour(wxColour(200, 10, 20));
  wxCommandEvent chosen(wxEVT_CHOICE, FORMAT_COLOUR_CHOSEN_ID);
  bar()->getColourButton()->GetParent()->GetEventHandler()->ProcessEvent(chosen);
  pumpEvents(40);
  ASSERT_EQ(answers.seen.size(), 1u);
  EXPECT_EQ(colourDuringNotice, "200,10,20");
  EXPECT_EQ(fontHeard.heard, 0);
  EXPECT_TRUE(styled.empty());
}

TEST_F(FormatOptPanelTest, ZoomedEmptyEditorsAddTheirZoomSoTheFileGetsTheStoredSize) {
  transcript->setFontSizeOffset(4);
  mainPrefs->ChangePref("TEXTPANEL_BASIC_FONT", "Sans:12:0:0:0");
  EXPECT_EQ(transcript->GetBasicStyle().GetFontSize(), 16);
  EXPECT_EQ(memo->GetBasicStyle().GetFontSize(), 12);
}

TEST_F(FormatOptPanelTest, BrokenStoredValuesShowSomethingDefinedAndLoseNothing) {
  // No font at all: the bar shows the program's standard font; a change stores a whole one.
  mainPrefs->ChangePref("TEXTPANEL_BASIC_FONT", "!");
  EXPECT_EQ(bar()->getSizeCtrl()->GetValue(),
            wxString::Format("%d", Fonts::LARGE_FONT.GetPointSize()));
  bar()->toggleItalic();
  pumpEvents(40);
  const wxFont font = stored();
  ASSERT_TRUE(font.IsOk());
  EXPECT_EQ(font.GetStyle(), wxFONTSTYLE_ITALIC);
  EXPECT_EQ(font.GetPointSize(), Fonts::LARGE_FONT.GetPointSize());

  // An unknown paper size leaves the drop-down alone and is not written over.
  mainPrefs->ChangePref("PAGE_FORMAT", "Legal");
  EXPECT_EQ(page->getPageFormatDropDown()->GetValue(), "DIN A4");
  EXPECT_EQ(mainPrefs->GetPref("PAGE_FORMAT"), "Legal");
}

TEST_F(FormatOptPanelTest, BoxesAndPaperSizeStoreTheirValues) {
  EXPECT_EQ(page->getPageFormatDropDown()->GetValue(), "DIN A4");
  confirm(page->getPageFormatDropDown(), "US Letter");
  EXPECT_EQ(mainPrefs->GetPref("PAGE_FORMAT"), "USLetter");
  mainPrefs->ResetAll();
  EXPECT_EQ(page->getPageFormatDropDown()->GetValue(), "DIN A4");

  EXPECT_TRUE(page->getNewlineBox()->isChecked());
  page->getNewlineBox()->getFocusObject()->onPress();
  pumpEvents(30);
  EXPECT_EQ(mainPrefs->GetPref("NEWLINE_ON_PARAEND"), "0");
  page->getStaticWidthBox()->getFocusObject()->onPress();
  pumpEvents(30);
  EXPECT_EQ(mainPrefs->GetPref("STATIC_PAGE_WIDTH"), "1");
  // The bar's face and size follow the fixed width.
  EXPECT_FALSE(bar()->getFaceCtrl()->IsEnabled());
}

// A key press as the application's input filter offers it to the global catchers: true
// when it goes on to the focused window.
bool passes(int keyCode, int modifiers = 0) {
  wxKeyEvent event(wxEVT_KEY_DOWN);
  event.m_keyCode = keyCode;
  event.SetControlDown(modifiers & wxMOD_CONTROL);
  event.SetAltDown(modifiers & wxMOD_ALT);
  return GlobalEventManager::handleEvent(event, nullptr);
}

TEST_F(FormatOptPanelTest, TheFixedWidthHotkeyTogglesEvenWhileHiddenAndIsConsumed) {
  frame->Hide();
  pumpEvents(30);
  EXPECT_FALSE(passes(WXK_F12));
  EXPECT_EQ(mainPrefs->GetPref("STATIC_PAGE_WIDTH"), "1");
  EXPECT_TRUE(page->getStaticWidthBox()->isChecked());
  EXPECT_FALSE(passes(WXK_F12));
  EXPECT_EQ(mainPrefs->GetPref("STATIC_PAGE_WIDTH"), "0");
  EXPECT_FALSE(page->getStaticWidthBox()->isChecked());

  // Other keys, a key GTK reports without a code (non-Latin letters), AltGr typing and
  // the hotkey with a modifier pass on untouched.
  EXPECT_TRUE(passes('A'));
  EXPECT_TRUE(passes(0));
  EXPECT_TRUE(passes(WXK_F12, wxMOD_CONTROL));
  // Without a binding nothing matches, not even a key without a code.
  hotKeyPrefs->ChangePref("STATIC_PAGE_WITH_KEY ", "");
  EXPECT_TRUE(passes(0));
  EXPECT_TRUE(passes(WXK_F12));
  // A binding on a letter never swallows that letter typed with AltGr.
  hotKeyPrefs->ChangePref("STATIC_PAGE_WITH_KEY ", "CTRL+ALT+81");
  wxKeyEvent altGr(wxEVT_KEY_DOWN);
  altGr.m_keyCode = 'Q';
  altGr.m_uniChar = '@';
  altGr.SetControlDown(true);
  altGr.SetAltDown(true);
  EXPECT_TRUE(GlobalEventManager::handleEvent(altGr, nullptr));
  EXPECT_EQ(mainPrefs->GetPref("STATIC_PAGE_WIDTH"), "0");
}

}  // namespace
